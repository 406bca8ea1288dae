#include "bundled_images.h"

#include <QReadLocker>
#include <QWebEngineProfile>
#include <QWriteLocker>

BundledImages *BundledImages::Of(QWebEngineProfile *profile) {
  // The profile keeps its interceptor by pointer only; the profile owns it
  // here, so that it lives as long.
  if (auto *installed = profile->findChild<BundledImages *>(QString(), Qt::FindDirectChildrenOnly)) {
    return installed;
  }
  auto *images = new BundledImages(profile);
  profile->setUrlRequestInterceptor(images);
  return images;
}

void BundledImages::add(const QUrl &address, const QUrl &image) {
  QWriteLocker writing(&lock);
  images.insert(address, image);
}

void BundledImages::interceptRequest(QWebEngineUrlRequestInfo &info) {
  QReadLocker reading(&lock);
  const auto image = images.constFind(info.requestUrl());
  if (image != images.constEnd()) {
    info.redirect(*image);
  }
}
