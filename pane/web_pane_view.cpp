#include "web_pane_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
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
#include "page_guard.h"
#include "pane_settings.h"
#include "preview_scheme.h"
#include "zone_bridge.h"

namespace {

const QString kPaneScriptName = QStringLiteral("searchbox-pane");
const QString kScrollScriptName = QStringLiteral("searchbox-pane-scroll");
const QString kWatchScriptName = QStringLiteral("searchbox-pane-watch");
const QString kLoadScriptName = QStringLiteral("searchbox-pane-load");

void RemoveScripts(QWebEngineScriptCollection &scripts, const QString &name) {
  for (const QWebEngineScript &script : scripts.find(name)) {
    scripts.remove(script);
  }
}

QString ResourceText(const QString &path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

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
      pageAddress(handler->newPageAddress()),
      heldFrame(new HeldFrame(this)),
      guard(new PageGuard(this, pageAddress, paneSettings.pageEvent)) {
  setObjectName(QStringLiteral("wb1View"));
  BundledImages *bundled = BundledImages::Of(QWebEngineProfile::defaultProfile());
  for (auto image = paneSettings.bundledImages.begin(); image != paneSettings.bundledImages.end();
       ++image) {
    bundled->add(image.key(), handler->allowResource(image.value()));
  }
  setPage(new LinkOpeningPage(QWebEngineProfile::defaultProfile(), this, paneSettings.startPage,
                              paneSettings.openStartDesign, guard));
  startPage = paneSettings.startPage;
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok) {
      listStartDesigns();
    }
  });
  ConfigurePaneSettings(settings());

  page()->scripts().insert(PaneScript(kPaneScriptName, QWebEngineScript::DocumentCreation,
                                      ResourceText(QStringLiteral(":/pane/pane_script.js"))));
  page()->scripts().insert(PaneScript(kWatchScriptName, QWebEngineScript::DocumentCreation,
                                      ResourceText(QStringLiteral(":/pane/watch_script.js"))));
  hangWatch = new HangWatch(
      page(), [this](const HangWatch::Answer &answer) { documentAnswered(answer); },
      [this] {
        endedByWatch = true;
        PageEvent hung;
        hung.kind = PageEvent::Kind::Unresponsive;
        guard->tell(hung);
      });
  connect(page(), &QWebEnginePage::loadingChanged, this, &WebPaneView::loadingChanged);
  connect(page(), &QWebEnginePage::renderProcessTerminated, this, &WebPaneView::processEnded);
  connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl &address) {
    if (address != pageAddress) {
      previewShown = false;
    }
  });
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
  // Until the last load's document is parsed, a change it can take in place
  // waits for it; one that needs a load of its own replaces it at once.
  if (changing || (loading && parsedLoad != loads && changesInPlace(html, box))) {
    pending = true;
    pendingPage = html;
    pendingBox = box;
    return;
  }
  if (!previewShown || !changesInPlace(html, box)) {
    showPage(html, box);
    return;
  }
  if (html == shownPage) {
    return;
  }
  changing = true;
  handler->setPage(pageAddress, html);
  const QJsonObject change{{QStringLiteral("shown"), BoxPieces(shownPage, shownBox)},
                           {QStringLiteral("next"), BoxPieces(html, box)}};
  const int load = loads;
  QPointer<WebPaneView> self(this);
  page()->runJavaScript(ScriptCall("changeBox", QJsonDocument(change)), QWebEngineScript::ApplicationWorld,
                        [self, load, html, box](const QVariant &changed) {
                          if (self && self->loads == load && self->changing) {
                            self->changeDone(changed.toBool(), html, box);
                          }
                        });
}

bool WebPaneView::changesInPlace(const QByteArray &html, const PageBox &box) const {
  return url() == pageAddress && HoldsBox(shownPage, shownBox) && HoldsBox(html, box) &&
         SameOutsideBoxes(shownPage, shownBox, html, box);
}

// Each load's documents are told apart by its number, which a script of the
// pane's own world gives them as they are created.
void WebPaneView::startLoad(const QUrl &address) {
  ++loads;
  loading = true;
  changing = false;
  previewShown = false;
  processGone = false;
  endedByWatch = false;
  loadAddress = address;
  QWebEngineScriptCollection &scripts = page()->scripts();
  RemoveScripts(scripts, kLoadScriptName);
  scripts.insert(PaneScript(kLoadScriptName, QWebEngineScript::DocumentCreation,
                            QStringLiteral("self.searchBoxLoad = %1;").arg(loads)));
  guard->pageStarted(address);
  hangWatch->restart();
  hangWatch->setLoading(true);
  load(address);
}

// The view's own loads start in startLoad() and end as succeeded or failed;
// a load that stopped was one the page asked for and the guard refused, or
// one of the view's own that a later one replaced.
void WebPaneView::loadingChanged(const QWebEngineLoadingInfo &info) {
  if (!loading || (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
                   info.status() != QWebEngineLoadingInfo::LoadFailedStatus)) {
    return;
  }
  loadDone(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus, info.errorString());
}

void WebPaneView::loadDone(bool ok, const QString &why) {
  loading = false;
  hangWatch->setLoading(false);
  RemoveScripts(page()->scripts(), kScrollScriptName);
  if (ok) {
    // Asked once more, for whether the page holds scripts.
    if (!runScripts) {
      hangWatch->ask();
    }
    documentParsed();
    return;
  }
  previewShown = false;
  heldFrame->loaded(false);
  if (!processGone) {
    PageEvent failed;
    failed.kind = PageEvent::Kind::LoadFailed;
    failed.address = loadAddress;
    failed.text = why;
    guard->tell(failed);
  }
  takePending();
}

void WebPaneView::documentAnswered(const HangWatch::Answer &answer) {
  if (answer.load != loads || !answer.parsed) {
    return;
  }
  if (answer.holdsScripts && !runScripts && url() == pageAddress) {
    PageEvent held;
    held.kind = PageEvent::Kind::ScriptsHeld;
    guard->tell(held);
  }
  if (parsedLoad != loads) {
    hangWatch->setLoading(false);
    documentParsed();
  }
}

// The last load's document is parsed: it can be changed in place, and its
// box and zones edited by hand, whether its images have come or not, and
// the frame held over it goes a moment later at the latest.
void WebPaneView::documentParsed() {
  parsedLoad = loads;
  previewShown = url() == pageAddress && !shownPage.isEmpty();
  heldFrame->loaded(true);
  takePending();
}

// The page and whatever it was loading went with the process. A change
// the seller made meanwhile is shown at once in a fresh one; so is, once,
// the last page asked for when it went before its document was parsed. A
// page whose own document ended it waits for the next change.
void WebPaneView::processEnded() {
  processGone = true;
  loading = false;
  changing = false;
  previewShown = false;
  heldFrame->release();
  hangWatch->setLoading(false);
  hangWatch->processEnded();
  if (!endedByWatch) {
    PageEvent ended;
    ended.kind = PageEvent::Kind::ProcessEnded;
    guard->tell(ended);
  }
  if (!pending && (parsedLoad == loads || retriedLoad == loads)) {
    return;
  }
  QPointer<WebPaneView> self(this);
  // After the engine has told the end of the load it took with it.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self || !self->processGone) {
          return;
        }
        if (self->pending) {
          self->showPage(self->pendingPage, self->pendingBox);
          return;
        }
        self->retriedLoad = self->loads + 1;
        if (self->shownPage.isEmpty()) {
          self->startLoad(self->loadAddress);
        } else {
          self->showPage(self->shownPage, self->shownBox);
        }
      },
      Qt::QueuedConnection);
}

void WebPaneView::changeDone(bool changed, const QByteArray &html, const PageBox &box) {
  changing = false;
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

void WebPaneView::setRunScripts(bool run) {
  if (run == runScripts) {
    return;
  }
  runScripts = run;
  settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, run);
  hangWatch->setJudging(run);
  if (!shownPage.isEmpty()) {
    showPage(pending ? pendingPage : shownPage, pending ? pendingBox : shownBox);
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
    designs.append(QJsonObject{{"name", startDesigns[i].name},
                               {"folder", startDesigns[i].folder},
                               {"address", LinkOpeningPage::StartDesignAddress(i).toString()}});
  }
  page()->runJavaScript(ScriptCall("listDesigns", QJsonDocument(designs)), QWebEngineScript::ApplicationWorld);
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
