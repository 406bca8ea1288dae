#include "bundled_images.h"

#include <QReadLocker>
#include <QWebEngineProfile>
#include <QWriteLocker>

#include "secure_page.h"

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
  {
    QReadLocker reading(&lock);
    const auto image = images.constFind(info.requestUrl());
    if (image != images.constEnd()) {
      info.redirect(*image);
      return;
    }
  }
  if (!IsPreviewRequest(info.firstPartyUrl())) {
    return;
  }
  switch (MixedContentOf(info.requestUrl(), info.resourceType())) {
    case MixedContent::Keep:
      break;
    case MixedContent::Upgrade: {
      QUrl secure = info.requestUrl();
      secure.setScheme(QStringLiteral("https"));
      if (secure.port() == 80) {
        secure.setPort(443);
      }
      info.redirect(secure);
      break;
    }
    case MixedContent::Block:
      info.block(true);
      break;
  }
}
