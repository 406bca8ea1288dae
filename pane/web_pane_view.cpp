#include "web_pane_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineProfile>
#include <QWebEngineScript>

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
  setPage(new LinkOpeningPage(QWebEngineProfile::defaultProfile(), this, paneSettings.startPage,
                              paneSettings.openStartDesign));
  startPage = paneSettings.startPage;
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok) {
      listStartDesigns();
    }
  });
  ConfigurePaneSettings(settings());
  pageAddress = handler->newPageAddress();
}

WebPaneView::~WebPaneView() { handler->removePage(pageAddress); }

void WebPaneView::showAddress(const QUrl &address) { load(address); }

void WebPaneView::showPage(const QByteArray &html) {
  handler->setPage(pageAddress, html);
  load(pageAddress);
}

void WebPaneView::setStartDesigns(const QList<StartDesign> &designs) {
  startDesigns = designs;
  listStartDesigns();
}

// The start page's list, filled from the pane's own script world with the
// names as data: a file's name never becomes markup.
void WebPaneView::listStartDesigns() {
  if (!startPage.isValid() || url() != startPage) {
    return;
  }
  QJsonArray designs;
  for (int i = 0; i < startDesigns.size(); ++i) {
    designs.append(QJsonObject{{"name", startDesigns[i].name},
                               {"folder", startDesigns[i].folder},
                               {"address", LinkOpeningPage::StartDesignAddress(i).toString()}});
  }
  static const char kList[] = R"((function (designs) {
  var list = document.getElementById('designs');
  if (!list) return;
  list.textContent = '';
  designs.forEach(function (design) {
    var item = document.createElement('li');
    var link = document.createElement('a');
    link.href = design.address;
    link.textContent = design.name;
    item.appendChild(link);
    if (design.folder) {
      var folder = document.createElement('span');
      folder.className = 'folder';
      folder.textContent = design.folder;
      item.appendChild(folder);
    }
    list.appendChild(item);
  });
  var section = document.getElementById('recent');
  if (section) section.hidden = designs.length === 0;
})(%1))";
  page()->runJavaScript(QString::fromLatin1(kList).arg(QString::fromUtf8(QJsonDocument(designs).toJson(QJsonDocument::Compact))),
                        QWebEngineScript::ApplicationWorld);
}
