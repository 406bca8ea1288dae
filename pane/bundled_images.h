#ifndef PANE_BUNDLED_IMAGES_H_
#define PANE_BUNDLED_IMAGES_H_

#include <QHash>
#include <QReadWriteLock>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

// BundledImages
//
// The profile's look at every request, which the engine asks it for on the
// window's thread, so that it only looks the address up: a request for a
// listed address goes to the address of its bundled image instead, offline
// too, whatever page makes it; a preview page's other requests are held to
// what an https page may fetch (MixedContentOf()), upgraded or blocked.
class BundledImages : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  // The one of `profile`, installed on first use.
  static BundledImages *Of(QWebEngineProfile *profile);

  void add(const QUrl &address, const QUrl &image);
  void interceptRequest(QWebEngineUrlRequestInfo &info) override;

 private:
  explicit BundledImages(QObject *parent) : QWebEngineUrlRequestInterceptor(parent) {}

  QReadWriteLock lock;
  QHash<QUrl, QUrl> images;
};

#endif  // PANE_BUNDLED_IMAGES_H_
