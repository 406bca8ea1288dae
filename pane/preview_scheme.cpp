#include "preview_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

const QString kBundleHost = QStringLiteral("bundle");

void Reply(QWebEngineUrlRequestJob *job, const QByteArray &contentType, const QByteArray &bytes) {
  auto *body = new QBuffer(job);
  body->setData(bytes);
  body->open(QIODevice::ReadOnly);
  job->reply(contentType, body);
}

QByteArray ImageType(const QString &path) {
  if (path.endsWith(QLatin1String(".png"))) return QByteArrayLiteral("image/png");
  if (path.endsWith(QLatin1String(".jpg"))) return QByteArrayLiteral("image/jpeg");
  return QByteArrayLiteral("application/octet-stream");
}

}  // namespace

void RegisterPreviewScheme() {
  if (QWebEngineUrlScheme::schemeByName(PreviewSchemeName).name() == PreviewSchemeName) {
    return;
  }
  QWebEngineUrlScheme scheme(PreviewSchemeName);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

PreviewSchemeHandler *PreviewSchemeHandler::Of(QWebEngineProfile *profile) {
  const QWebEngineUrlSchemeHandler *installed = profile->urlSchemeHandler(PreviewSchemeName);
  if (auto *ours = qobject_cast<const PreviewSchemeHandler *>(installed)) {
    return const_cast<PreviewSchemeHandler *>(ours);
  }
  auto *handler = new PreviewSchemeHandler(profile);
  profile->installUrlSchemeHandler(PreviewSchemeName, handler);
  return handler;
}

QUrl PreviewSchemeHandler::allowResource(const QString &resourcePath) {
  const QString path = resourcePath.mid(1);  // ":/a/b.png" -> "/a/b.png"
  resources.insert(path);
  QUrl address;
  address.setScheme(QString::fromLatin1(PreviewSchemeName));
  address.setHost(kBundleHost);
  address.setPath(path);
  return address;
}

QUrl PreviewSchemeHandler::newPageAddress() {
  QUrl address;
  address.setScheme(QString::fromLatin1(PreviewSchemeName));
  address.setHost(PreviewHost);
  address.setPath(QStringLiteral("/%1").arg(++lastPane));
  return address;
}

void PreviewSchemeHandler::setPage(const QUrl &address, const QByteArray &html) {
  pages.insert(address.path(), html);
}

void PreviewSchemeHandler::removePage(const QUrl &address) { pages.remove(address.path()); }

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
  const QUrl address = job->requestUrl();
  const QString path = address.path();
  if (address.host() == PreviewHost && pages.contains(path)) {
    Reply(job, QByteArrayLiteral("text/html;charset=utf-8"), pages.value(path));
    return;
  }
  if (address.host() == kBundleHost && resources.contains(path)) {
    QFile resource(QLatin1Char(':') + path);
    if (resource.open(QIODevice::ReadOnly)) {
      Reply(job, ImageType(path), resource.readAll());
      return;
    }
  }
  job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}
