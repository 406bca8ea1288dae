#include "web_pane_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <utility>

#include "box_bridge.h"
#include "bundled_images.h"
#include "design/placement.h"
#include "design/zone_geometry.h"
#include "held_frame.h"
#include "link_opening_page.h"
#include "pane_settings.h"
#include "preview_scheme.h"
#include "zone_bridge.h"

namespace {

const QString kPaneScriptName = QStringLiteral("searchbox-pane");
const QString kScrollScriptName = QStringLiteral("searchbox-pane-scroll");

QWebEngineScript PaneScript(const QString &name, QWebEngineScript::InjectionPoint point,
                            const QString &source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(point);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(source);
  return script;
}

bool HoldsBox(const QByteArray &page, const PageBox &box) {
  return box.styleAt > 0 && box.styleSize > 0 && box.styleAt + box.styleSize <= box.contentAt &&
         box.contentSize > 0 && box.contentAt + box.contentSize <= page.size();
}

QByteArrayView Span(const QByteArray &page, qsizetype from, qsizetype to) {
  return QByteArrayView(page).sliced(from, to - from);
}

// Whether two pages differ at most within their boxes.
bool SameOutsideBoxes(const QByteArray &a, const PageBox &aBox, const QByteArray &b,
                      const PageBox &bBox) {
  return Span(a, 0, aBox.styleAt) == Span(b, 0, bBox.styleAt) &&
         Span(a, aBox.styleAt + aBox.styleSize, aBox.contentAt) ==
             Span(b, bBox.styleAt + bBox.styleSize, bBox.contentAt) &&
         Span(a, aBox.contentAt + aBox.contentSize, a.size()) ==
             Span(b, bBox.contentAt + bBox.contentSize, b.size());
}

QJsonObject BoxPieces(const QByteArray &page, const PageBox &box) {
  return {{QStringLiteral("style"), QString::fromUtf8(page.mid(box.styleAt, box.styleSize))},
          {QStringLiteral("content"), QString::fromUtf8(page.mid(box.contentAt, box.contentSize))}};
}

// A call of the pane's script: fixed code with its input as one JSON text,
// passed as a string literal.
QString ScriptCall(const char *function, const QJsonDocument &input) {
  const QString json = QString::fromUtf8(input.toJson(QJsonDocument::Compact));
  const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact));
  return QStringLiteral("searchBoxPane.%1(%2)").arg(QLatin1String(function), literal.mid(1, literal.size() - 2));
}

}  // namespace

WebPaneView::WebPaneView(QWidget *parent, const PaneSettings &paneSettings)
    : QWebEngineView(parent),
      handler(PreviewSchemeHandler::Of(QWebEngineProfile::defaultProfile())),
      heldFrame(new HeldFrame(this)) {
  setObjectName(QStringLiteral("wb1View"));
  BundledImages *bundled = BundledImages::Of(QWebEngineProfile::defaultProfile());
  for (auto image = paneSettings.bundledImages.begin(); image != paneSettings.bundledImages.end();
       ++image) {
    bundled->add(image.key(), handler->allowResource(image.value()));
  }
  setPage(new LinkOpeningPage(QWebEngineProfile::defaultProfile(), this, paneSettings.startPage,
                              paneSettings.openStartDesign, paneSettings.discardStartDesign));
  startPage = paneSettings.startPage;
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok) {
      listStartDesigns();
    }
  });
  ConfigurePaneSettings(settings());
  pageAddress = handler->newPageAddress();

  QFile script(QStringLiteral(":/pane/pane_script.js"));
  script.open(QIODevice::ReadOnly);
  page()->scripts().insert(PaneScript(kPaneScriptName, QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(script.readAll())));
  connect(this, &QWebEngineView::loadStarted, this, [this] {
    previewShown = false;
    busy = true;
  });
  connect(this, &QWebEngineView::loadFinished, this, &WebPaneView::loadDone);
  openBoxBridge(paneSettings);
}

WebPaneView::~WebPaneView() { handler->removePage(pageAddress); }

void WebPaneView::showAddress(const QUrl &address) {
  heldFrame->release();
  pending = false;
  shownPage.clear();
  shownBox = PageBox();
  startLoad(address);
}

void WebPaneView::showPage(const QByteArray &html, const PageBox &box) {
  pending = false;
  shownPage = html;
  shownBox = box;
  handler->setPage(pageAddress, html);
  QWebEngineScriptCollection &scripts = page()->scripts();
  for (const QWebEngineScript &scroll : scripts.find(kScrollScriptName)) {
    scripts.remove(scroll);
  }
  // The page's height is known once its document is parsed (the custom
  // block's size is given), so the old offset is put back before the new
  // page is first painted.
  const QPointF at = page()->scrollPosition();
  if (url() == pageAddress && previewShown) {
    heldFrame->hold();
  }
  if (url() == pageAddress && !at.isNull()) {
    scripts.insert(PaneScript(kScrollScriptName, QWebEngineScript::DocumentReady,
                              QStringLiteral("scrollTo(%1, %2);").arg(at.x()).arg(at.y())));
  }
  startLoad(pageAddress);
}

void WebPaneView::changePage(const QByteArray &html, const PageBox &box) {
  if (busy) {
    pending = true;
    pendingPage = html;
    pendingBox = box;
    return;
  }
  if (!previewShown || !HoldsBox(shownPage, shownBox) || !HoldsBox(html, box) ||
      !SameOutsideBoxes(shownPage, shownBox, html, box)) {
    showPage(html, box);
    return;
  }
  if (html == shownPage) {
    return;
  }
  busy = true;
  handler->setPage(pageAddress, html);
  const QJsonObject change{{QStringLiteral("shown"), BoxPieces(shownPage, shownBox)},
                           {QStringLiteral("next"), BoxPieces(html, box)}};
  const int load = loads;
  QPointer<WebPaneView> self(this);
  page()->runJavaScript(ScriptCall("changeBox", QJsonDocument(change)), QWebEngineScript::ApplicationWorld,
                        [self, load, html, box](const QVariant &changed) {
                          if (self && self->loads == load) {
                            self->changeDone(changed.toBool(), html, box);
                          }
                        });
}

void WebPaneView::startLoad(const QUrl &address) {
  ++loads;
  busy = true;
  previewShown = false;
  load(address);
}

void WebPaneView::loadDone(bool ok) {
  previewShown = ok && url() == pageAddress;
  busy = false;
  heldFrame->loaded(ok);
  QWebEngineScriptCollection &scripts = page()->scripts();
  for (const QWebEngineScript &scroll : scripts.find(kScrollScriptName)) {
    scripts.remove(scroll);
  }
  takePending();
}

void WebPaneView::changeDone(bool changed, const QByteArray &html, const PageBox &box) {
  busy = false;
  if (changed) {
    shownPage = html;
    shownBox = box;
    takePending();
    return;
  }
  // Only a fresh load shows this page rightly; a later change supersedes it.
  showPage(pending ? pendingPage : html, pending ? pendingBox : box);
}

void WebPaneView::takePending() {
  if (pending) {
    pending = false;
    const QByteArray html = std::move(pendingPage);
    changePage(html, pendingBox);
  }
}

void WebPaneView::resizeEvent(QResizeEvent *event) {
  heldFrame->release();
  QWebEngineView::resizeEvent(event);
}

void WebPaneView::setStartDesigns(const QList<StartDesign> &designs) {
  startDesigns = designs;
  listStartDesigns();
}

// The start page's list, filled by the pane's own script with the names as
// data.
void WebPaneView::listStartDesigns() {
  if (!startPage.isValid() || url() != startPage) {
    return;
  }
  QJsonArray designs;
  for (int i = 0; i < startDesigns.size(); ++i) {
    QJsonObject design{{"name", startDesigns[i].name},
                       {"detail", startDesigns[i].detail},
                       {"address", LinkOpeningPage::StartDesignAddress(i).toString()}};
    if (startDesigns[i].kept) {
      design.insert("discard", LinkOpeningPage::StartDiscardAddress(i).toString());
    }
    designs.append(design);
  }
  const QJsonObject list{{"designs", designs},
                         {"discardAll", LinkOpeningPage::StartDiscardAddress(-1).toString()}};
  // The count listed, once the page lists them, for whoever waits for it.
  page()->runJavaScript(ScriptCall("listDesigns", QJsonDocument(list)), QWebEngineScript::ApplicationWorld,
                        [this](const QVariant &listed) { setProperty("listedDesigns", listed.toInt()); });
}

// The channel's transport and its script live in the pane's own script
// world only, and the drag script sets the channel up on the preview page
// alone; the bridge takes nothing while another page is shown.
void WebPaneView::openBoxBridge(const PaneSettings &paneSettings) {
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QFile dragScript(QStringLiteral(":/pane/drag_script.js"));
  QFile zoneGeometry(QStringLiteral(":/pane/zone_geometry.js"));
  QFile zoneScript(QStringLiteral(":/pane/zone_script.js"));
  if (!channelScript.open(QIODevice::ReadOnly) || !dragScript.open(QIODevice::ReadOnly) ||
      !zoneGeometry.open(QIODevice::ReadOnly) || !zoneScript.open(QIODevice::ReadOnly)) {
    return;
  }
  const auto trusted = [this] { return previewShown && url() == pageAddress; };
  const auto scale = [this] { return devicePixelRatioF() * zoomFactor(); };
  boxBridge = new BoxBridge(paneSettings, trusted, scale, this);
  zoneBridge = new ZoneBridge(paneSettings, trusted, scale, this);
  auto *channel = new QWebChannel(this);
  channel->registerObject(QStringLiteral("box"), boxBridge);
  channel->registerObject(QStringLiteral("zones"), zoneBridge);
  page()->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  const QString arguments = QString::fromUtf8(
      QJsonDocument(QJsonArray{pageAddress.toString(), design::SnapDistance, design::MinZoneSize}).toJson(QJsonDocument::Compact));
  const QString call = QLatin1Char('(') + arguments.mid(1, arguments.size() - 2) + QStringLiteral(");");
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-channel"), QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(channelScript.readAll())));
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-drag"), QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(dragScript.readAll()) + call));
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-zone-geometry"),
                                      QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(zoneGeometry.readAll()) + call));
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-zones"), QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(zoneScript.readAll()) + call));
}

void WebPaneView::setBoxMargins(bool movable, int right, int top) {
  if (boxBridge) {
    boxBridge->setMargins(movable, right, top);
  }
}

void WebPaneView::setBoxSizes(int keywordWidth, int buttonWidth, int height) {
  if (boxBridge) {
    boxBridge->setSizes(keywordWidth, buttonWidth, height);
  }
}
