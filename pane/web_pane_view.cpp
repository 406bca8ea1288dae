#include "web_pane_view.h"

#include <QWebEngineProfile>

#include "bundled_images.h"
#include "link_opening_page.h"
#include "pane_settings.h"
#include "preview_scheme.h"

WebPaneView::WebPaneView(QWidget *parent, const PaneSettings &paneSettings)
    : QWebEngineView(parent), handler(PreviewSchemeHandler::Of(QWebEngineProfile::defaultProfile())) {
  setObjectName(QStringLiteral("wb1View"));
  BundledImages *bundled = BundledImages::Of(QWebEngineProfile::defaultProfile());
  for (auto image = paneSettings.bundledImages.begin(); image != paneSettings.bundledImages.end();
       ++image) {
    bundled->add(image.key(), handler->allowResource(image.value()));
  }
  setPage(new LinkOpeningPage(QWebEngineProfile::defaultProfile(), this));
  ConfigurePaneSettings(settings());
  pageAddress = handler->newPageAddress();
}

WebPaneView::~WebPaneView() { handler->removePage(pageAddress); }

void WebPaneView::showAddress(const QUrl &address) { load(address); }

void WebPaneView::showPage(const QByteArray &html) {
  handler->setPage(pageAddress, html);
  load(pageAddress);
}
