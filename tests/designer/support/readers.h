#ifndef TESTS_DESIGNER_SUPPORT_READERS_H_
#define TESTS_DESIGNER_SUPPORT_READERS_H_

#include <QByteArray>
#include <QString>

#include <string>

class QUrl;
class QWebEnginePage;

// PagePlainText()
//
// The page's visible text, waited for; empty on timeout.
QString PagePlainText(QWebEnginePage *page);

// EvaluateInPage()
//
// Runs JavaScript in `page` and waits for its result as a string; empty on
// timeout.
QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs = 30000);

// EvaluateInPaneWorld()
//
// As EvaluateInPage(), in the pane's own script world, where its scripts
// keep what they show (searchBoxDrag, searchBoxZones).
QString EvaluateInPaneWorld(QWebEnginePage *page, const QString &script, int timeoutMs = 20000);

// PreviewBoxExpression()
//
// A script expression for the preview page's box, found as the pane finds
// it, by its style's pattern (markup::PreviewBoxStylePattern()): the last
// div whose style attribute matches, or null.
QString PreviewBoxExpression();

// FreshDocument()
//
// The serialised document of `html` loaded afresh at `address` in a view of
// its own, to hold a document changed in place against: what `serialise`
// gives there, by default its root's outerHTML.
QString FreshDocument(const QByteArray &html, const QUrl &address,
                      const QString &serialise = QStringLiteral("document.documentElement.outerHTML"));

// PagePart
//
// The page's own part of a document, its head and body, without the pane's
// overlays beside them (a host of a closed shadow root each, in the root).
extern const QString PagePart;

// FileBytes()
//
// The bytes of a file, or an empty array when it cannot be read.
QByteArray FileBytes(const QString &path);

// ClipboardBytes()
//
// The clipboard's plain text as UTF-8, or an empty array when it holds none.
QByteArray ClipboardBytes();

inline QByteArray Bytes(const std::string &text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

#endif  // TESTS_DESIGNER_SUPPORT_READERS_H_
