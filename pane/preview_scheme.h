#ifndef PANE_PREVIEW_SCHEME_H_
#define PANE_PREVIEW_SCHEME_H_

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// PreviewSchemeName
//
// The pane's own URL scheme: "searchbox://preview/<n>" is the page of pane
// n, "searchbox://bundle/<resource path>" a bundled image. It is a secure
// remote-like scheme: its pages are secure contexts, as the shop's https
// pages are, load web images but cannot read local files.
inline const QByteArray PreviewSchemeName = QByteArrayLiteral("searchbox");
// The host of the preview pages' addresses.
inline const QString PreviewHost = QStringLiteral("preview");

// RegisterPreviewScheme()
//
// Registers the scheme with the engine. Must run before the engine starts
// (before the first profile or page exists); later calls change nothing.
void RegisterPreviewScheme();

// PreviewSchemeHandler
//
// Answers the pane's scheme from memory: each pane's page as
// "text/html;charset=utf-8", so that a page whose first non-ASCII byte
// comes late is still read as UTF-8, and the bundled images that were
// allowed. Anything else is not found. One handler serves a profile.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  // The handler of `profile`, installed on first use.
  static PreviewSchemeHandler *Of(QWebEngineProfile *profile);

  // Makes `resourcePath` (":/...") available; gives its address.
  QUrl allowResource(const QString &resourcePath);
  // A new pane's fixed page address.
  QUrl newPageAddress();
  void setPage(const QUrl &address, const QByteArray &html);
  void removePage(const QUrl &address);

  void requestStarted(QWebEngineUrlRequestJob *job) override;

 private:
  explicit PreviewSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

  QHash<QString, QByteArray> pages;  // by path
  QSet<QString> resources;
  int lastPane = 0;
};

#endif  // PANE_PREVIEW_SCHEME_H_
