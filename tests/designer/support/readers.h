#ifndef TESTS_DESIGNER_SUPPORT_READERS_H_
#define TESTS_DESIGNER_SUPPORT_READERS_H_

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

class QUrl;
class QWebEnginePage;

// PagePlainText()
//
// The page's visible text, waited for; empty on timeout.
QString PagePlainText(QWebEnginePage *page);

// EvaluateInPage()
//
// Runs JavaScript in `page`, in a script world of the tests' own (the
// page's own scripts do not run in the pane, and the pane's keep to a
// world of their own; the document is the same in all), and waits for its
// result as a string, running the event loop; empty on timeout.
QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs = 30000);

// EvaluateInMainWorld()
//
// As EvaluateInPage(), in the page's own world, as its scripts would: only
// while the pane runs the page's scripts.
QString EvaluateInMainWorld(QWebEnginePage *page, const QString &script, int timeoutMs = 30000);

// EvaluateInPaneWorld()
//
// As EvaluateInPage(), in the pane's own script world, where its scripts
// keep what they show (searchBoxDrag, searchBoxZones).
QString EvaluateInPaneWorld(QWebEnginePage *page, const QString &script, int timeoutMs = 20000);

// WaitUntil()
//
// Runs the event loop until `condition` holds, looking every 50 ms, for at
// most `timeoutMs`; whether it came to hold. The engine goes on at its pace
// meanwhile, as in the window's own loop.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs);

// PreviewBoxExpression()
//
// A script expression for the preview page's box, found as the pane finds
// it, by its style's pattern (markup::PreviewBoxStylePattern()): the last
// div whose style attribute matches, or null.
QString PreviewBoxExpression();

// FreshDocument()
//
// The serialised document of `html` loaded afresh at `address` in a view of
// its own that runs no script of the page's, as the pane does not, to hold
// a document changed in place against: what `serialise` gives there, by
// default its root's outerHTML.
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
