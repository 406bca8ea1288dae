#ifndef PANE_SECURE_PAGE_H_
#define PANE_SECURE_PAGE_H_

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

// MixedContent, MixedContentOf()
//
// What an https page does with a request of its own, for the preview page,
// which counts as the shop's https page it will be part of: an http address
// that does not lead to this machine (localhost, 127.0.0.0/8, [::1]) is
// mixed content; an image or a sound or video is fetched over https instead
// (Upgrade), so that one whose host has no https shows broken, and anything
// else (a frame, a plugin, a script, a style sheet, a font) is blocked
// (Block). Every other request is fetched as it is (Keep).
//
// Example: MixedContentOf(QUrl("http://a.com/b.png"), ResourceTypeImage) is
// Upgrade; the same address as a subframe is Block; "https://a.com/b.png"
// and "http://127.0.0.1/b.png" are Keep.
enum class MixedContent { Keep, Upgrade, Block };
MixedContent MixedContentOf(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type);

// IsPreviewRequest()
//
// Whether a request is one of a preview page's, `firstParty` being the
// address of the top-level page it is made for.
bool IsPreviewRequest(const QUrl &firstParty);

#endif  // PANE_SECURE_PAGE_H_
