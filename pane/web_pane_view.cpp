#include "web_pane_view.h"

#include <QApplication>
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

#include <algorithm>
#include <optional>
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

const QString kScrollScriptName = QStringLiteral("searchbox-pane-scroll");
const QString kLoadScriptName = QStringLiteral("searchbox-pane-load");

void RemoveScripts(QWebEngineScriptCollection &scripts, const QString &name) {
  for (const QWebEngineScript &script : scripts.find(name)) {
    scripts.remove(script);
  }
}


// The page world's scripts (pane.qrc), in the order they run, each using only
// those before it: the one that puts work off, on every page; the editors,
// on the preview page only, handed its address and the window's constants;
// the pane's own, on every page.
const char kLaterScript[] = "later_script.js";
const char *const kEditorScripts[] = {"page_geometry.js", "press_script.js", "box_script.js", "zone_script.js"};
const char kPaneScript[] = "pane_script.js";
// The watch over the document (HangWatch), on every page.
const char kWatchScript[] = "watch_script.js";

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

// Whether `page` has the start of a tag `name` ("<map" or "</map", in any
// case) at `at`: the name followed by a space, "/" or ">".
bool TagAt(QByteArrayView page, qsizetype at, QByteArrayView name) {
  const qsizetype end = at + name.size();
  if (at < 0 || end >= page.size() || page.sliced(at, name.size()).compare(name, Qt::CaseInsensitive) != 0) {
    return false;
  }
  const char next = page[end];
  return next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\f' || next == '/' || next == '>';
}

bool HoldsMapTag(QByteArrayView text) {
  for (qsizetype at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1)) {
    if (TagAt(text, at, "<map") || TagAt(text, at, "</map")) {
      return true;
    }
  }
  return false;
}

// The source of the one image map ("<map ...>" to its "</map>") in each of
// two pages whose change from `a` to `b` lies within it, when they differ
// nowhere else and the box stands after it, as in a hot zone's edit: the
// texts for the pane's script to change the map of the shown document in
// place. A search by bytes: the text must stand once in the page, and the
// script checks that the one map it finds parses from exactly this text.
struct MapSources {
  QByteArray shown;
  QByteArray next;
};

std::optional<MapSources> ChangedMap(const QByteArray &a, const PageBox &aBox, const QByteArray &b,
                                     const PageBox &bBox) {
  if (Span(a, aBox.styleAt, a.size()) != Span(b, bBox.styleAt, b.size())) {
    return std::nullopt;
  }
  const QByteArrayView before = Span(a, 0, aBox.styleAt);
  const QByteArrayView after = Span(b, 0, bBox.styleAt);
  const qsizetype common = std::min(before.size(), after.size());
  qsizetype from = 0;
  while (from < common && before[from] == after[from]) {
    ++from;
  }
  qsizetype tail = 0;
  while (tail < common - from && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const qsizetype beforeEnd = before.size() - tail;
  const qsizetype afterEnd = after.size() - tail;
  if (HoldsMapTag(before.sliced(from, beforeEnd - from)) || HoldsMapTag(after.sliced(from, afterEnd - from))) {
    return std::nullopt;
  }
  // The nearest map tag before the change must open a map, whole before it.
  qsizetype opening = before.lastIndexOf('<', from - 1);
  while (opening >= 0 && !TagAt(before, opening, "<map") && !TagAt(before, opening, "</map")) {
    opening = opening > 0 ? before.lastIndexOf('<', opening - 1) : -1;
  }
  if (opening < 0 || !TagAt(before, opening, "<map") || opening + 5 > from) {
    return std::nullopt;
  }
  // The nearest after it must close that map.
  qsizetype closing = before.indexOf('<', beforeEnd);
  while (closing >= 0 && !TagAt(before, closing, "<map") && !TagAt(before, closing, "</map")) {
    closing = before.indexOf('<', closing + 1);
  }
  const qsizetype closed = closing >= 0 ? before.indexOf('>', closing) : -1;
  if (closing < 0 || !TagAt(before, closing, "</map") || closed < 0) {
    return std::nullopt;
  }
  const qsizetype end = closed + 1;
  // A copy of the same text elsewhere (a map commented out as it was) would
  // let the script take the live map for the one changed.
  const QByteArrayView shown = before.sliced(opening, end - opening);
  const QByteArrayView page(a);
  if (page.indexOf(shown) != opening || page.indexOf(shown, opening + 1) >= 0) {
    return std::nullopt;
  }
  return MapSources{shown.toByteArray(), after.sliced(opening, end + (afterEnd - beforeEnd) - opening).toByteArray()};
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
                              paneSettings.openStartDesign, paneSettings.discardStartDesign, guard));
  startPage = paneSettings.startPage;
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok) {
      listStartDesigns();
    }
  });
  ConfigurePaneSettings(settings());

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
  // A fresh page process shows in a new widget of the view's, which the
  // engine gives the keyboard as it appears; the seller typing elsewhere in
  // the window (the change that replaces a hung page) keeps it. A press
  // into the pane takes the keyboard there as always.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    if (!focusOutside || !now || !isAncestorOf(now) || QGuiApplication::mouseButtons() != Qt::NoButton) {
      return;
    }
    QPointer<QWidget> back = focusOutside;
    focusOutside = nullptr;
    QMetaObject::invokeMethod(
        this,
        [back] {
          if (back && back->isVisible()) {
            back->setFocus(Qt::OtherFocusReason);
          }
        },
        Qt::QueuedConnection);
  });
  connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl &address) {
    if (address != pageAddress) {
      previewShown = false;
    }
  });
  openPageWorld(paneSettings);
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
  if (changing) {
    pending = true;
    pendingPage = html;
    pendingBox = box;
    return;
  }
  const std::optional<InPlace> inPlace = inPlaceChange(html, box);
  // Until the last load's document is parsed, a change it can take in place
  // waits for it; one that needs a load of its own replaces it at once.
  if (inPlace && loading && parsedLoad != loads) {
    pending = true;
    pendingPage = html;
    pendingBox = box;
    return;
  }
  if (!previewShown || !inPlace) {
    showPage(html, box);
    return;
  }
  if (html == shownPage) {
    return;
  }
  changeInPlace(inPlace->function, inPlace->change, html, box);
}

// The pane script's call that changes the shown preview document into a
// fresh load of `html` in place: its box, or one image map of the custom
// code; none when only a load can.
std::optional<WebPaneView::InPlace> WebPaneView::inPlaceChange(const QByteArray &html, const PageBox &box) const {
  if (url() != pageAddress || !HoldsBox(shownPage, shownBox) || !HoldsBox(html, box)) {
    return std::nullopt;
  }
  if (SameOutsideBoxes(shownPage, shownBox, html, box)) {
    return InPlace{"changeBox", {{QStringLiteral("shown"), BoxPieces(shownPage, shownBox)},
                                 {QStringLiteral("next"), BoxPieces(html, box)}}};
  }
  if (const std::optional<MapSources> map = ChangedMap(shownPage, shownBox, html, box)) {
    return InPlace{"changeZones", {{QStringLiteral("shown"), QString::fromUtf8(map->shown)},
                                   {QStringLiteral("next"), QString::fromUtf8(map->next)}}};
  }
  return std::nullopt;
}

// The shown document changed by the pane's script `function` with `change`;
// a fresh load when the script finds that only one shows `html` rightly.
void WebPaneView::changeInPlace(const char *function, const QJsonObject &change, const QByteArray &html,
                                const PageBox &box) {
  changing = true;
  handler->setPage(pageAddress, html);
  const int load = loads;
  QPointer<WebPaneView> self(this);
  page()->runJavaScript(ScriptCall(function, QJsonDocument(change)), QWebEngineScript::ApplicationWorld,
                        [self, load, html, box](const QVariant &changed) {
                          if (self && self->loads == load && self->changing) {
                            self->changeDone(changed.toBool(), html, box);
                          }
                        });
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
  answeredInLoad = false;
  loadAddress = address;
  QWebEngineScriptCollection &scripts = page()->scripts();
  RemoveScripts(scripts, kLoadScriptName);
  scripts.insert(PaneScript(kLoadScriptName, QWebEngineScript::DocumentCreation,
                            QStringLiteral("self.searchBoxLoad = %1;").arg(loads)));
  guard->pageStarted(address);
  hangWatch->restart();
  hangWatch->setLoading(true);
  // Asked at once: an answer before the new document hangs tells that the
  // page was still answering when the load began.
  hangWatch->ask();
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
  answeredInLoad = true;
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
// the last page asked for when the process went before its document was
// parsed, unless the watch ended it after the page had answered since the
// load started: then the new document is the one that hung, and would hang
// again. One that hung before (its loop holding the new load up) gives way
// to it. A page whose own document ended it waits for the next change.
void WebPaneView::processEnded() {
  processGone = true;
  QWidget *focused = QApplication::focusWidget();
  focusOutside = focused && focused != this && !isAncestorOf(focused) ? focused : nullptr;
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
  if (!pending && (parsedLoad == loads || retriedLoad == loads || (endedByWatch && answeredInLoad))) {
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
// world only, and the press script sets the channel up on the preview page
// alone; the bridges take nothing while another page is shown. The page
// world's scripts and their direction: docs/page_world.md.
void WebPaneView::openPageWorld(const PaneSettings &paneSettings) {
  const auto trusted = [this] { return previewShown && url() == pageAddress; };
  const auto scale = [this] { return devicePixelRatioF() * zoomFactor(); };
  boxBridge = new BoxBridge(paneSettings.box, trusted, scale, this);
  zoneBridge = new ZoneBridge(paneSettings.zones, trusted, scale, this);
  auto *channel = new QWebChannel(this);
  channel->registerObject(QStringLiteral("box"), boxBridge);
  channel->registerObject(QStringLiteral("zones"), zoneBridge);
  page()->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

  const QJsonObject constants{
      {QStringLiteral("snap"), design::SnapDistance},
      {QStringLiteral("minZoneSize"), design::MinZoneSize},
      {QStringLiteral("nudgeSteps"), QJsonArray{design::NudgeStep(false), design::NudgeStep(true)}},
      {QStringLiteral("boxStyle"), paneSettings.boxStyle}};
  const QString arguments =
      QString::fromUtf8(QJsonDocument(QJsonArray{pageAddress.toString(), constants}).toJson(QJsonDocument::Compact));
  const QString call = QLatin1Char('(') + arguments.mid(1, arguments.size() - 2) + QStringLiteral(");");
  const auto source = [](const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  QWebEngineScriptCollection &scripts = page()->scripts();
  scripts.insert(PaneScript(QLatin1String(kLaterScript), QWebEngineScript::DocumentCreation,
                            source(QStringLiteral(":/pane/") + QLatin1String(kLaterScript))));
  scripts.insert(PaneScript(QStringLiteral("qwebchannel.js"), QWebEngineScript::DocumentCreation,
                            source(QStringLiteral(":/qtwebchannel/qwebchannel.js"))));
  for (const char *name : kEditorScripts) {
    scripts.insert(PaneScript(QLatin1String(name), QWebEngineScript::DocumentCreation,
                              source(QStringLiteral(":/pane/") + QLatin1String(name)) + call));
  }
  for (const char *name : {kPaneScript, kWatchScript}) {
    scripts.insert(PaneScript(QLatin1String(name), QWebEngineScript::DocumentCreation,
                              source(QStringLiteral(":/pane/") + QLatin1String(name))));
  }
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

void WebPaneView::selectZone(int area, const std::vector<double> &coords) {
  if (zoneBridge) {
    zoneBridge->choose(area, coords);
  }
}
