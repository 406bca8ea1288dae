/*
 * Sorts a request by the scheme, host and resource type it is given, and separately tells whether
 * a first-party address is a preview page's; neither answer depends on stored state.
 */
#include "secure_page.h"

#include <QHostAddress>

#include "preview_scheme.h"

namespace {

// Addresses that browsers trust as they trust https: the machine itself.
bool LeadsHere(const QUrl &url) {
  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost"))) {
    return true;
  }
  // Parses literals only, without a name lookup: "a.com" gives a null address and so false.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

MixedContent MixedContentOf(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type) {
  if (url.scheme() != QLatin1String("http") || LeadsHere(url) ||
      type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
    return MixedContent::Keep;
  }
  // Only http requests to other machines, made from within a page, get this far.
  switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
      return MixedContent::Upgrade;
    default:
      return MixedContent::Block;
  }
}

bool IsPreviewRequest(const QUrl &firstParty) {
  return firstParty.scheme() == QString::fromLatin1(PreviewSchemeName) && firstParty.host() == PreviewHost;
}
