#include "web_pane_view.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QTimer>
#include <QWebEngineScriptCollection>
#include <QWebChannel>

#include <utility>

#include "box_bridge.h"
#include "bundled_images.h"
#include "link_opening_page.h"
#include "pane_settings.h"
#include "preview_scheme.h"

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

// How long a held frame waits for the new page at most once it has loaded.
constexpr int kHoldAfterLoadMs = 1000;
// How soon after a paint of the view a held frame looks at it.
constexpr int kFrameCheckMs = 30;

// A frame in one colour only: a page that has not painted yet.
bool Blank(const QImage &frame) {
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  if (pixels.isNull()) {
    return true;
  }
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (line[x] != first) {
        return false;
      }
    }
  }
  return true;
}

QJsonObject BoxPieces(const QByteArray &page, const PageBox &box) {
  return {{QStringLiteral("style"), QString::fromUtf8(page.mid(box.styleAt, box.styleSize))},
          {QStringLiteral("content"), QString::fromUtf8(page.mid(box.contentAt, box.contentSize))}};
}

// The call of the pane's script that changes the box: fixed code with the
// pieces as one JSON text, passed as a string literal.
QString ChangeCall(const QJsonObject &change) {
  const QString json = QString::fromUtf8(QJsonDocument(change).toJson(QJsonDocument::Compact));
  const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact));
  return QStringLiteral("searchBoxPane.changeBox(") + literal.mid(1, literal.size() - 2) + QLatin1Char(')');
}

}  // namespace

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
  releaseFrame(false);
  pending = false;
  shownPage.clear();
  shownBox = PageBox();
  startLoad(address);
}

void WebPaneView::showPage(const QByteArray &html) {
  pending = false;
  shownPage = html;
  shownBox = PageBox();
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
    holdFrame();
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
    showPage(html);
    shownBox = box;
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
  page()->runJavaScript(ChangeCall(change), QWebEngineScript::ApplicationWorld,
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
  // A page may finish loading before its first frame: the paints of the
  // view end the hold, or at last the limit.
  if (heldFrame && heldFrame->isVisible()) {
    if (ok) {
      holdLimit->start();
    } else {
      releaseFrame(false);
    }
  }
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
  const QByteArray latest = pending ? pendingPage : html;
  const PageBox latestBox = pending ? pendingBox : box;
  showPage(latest);
  shownBox = latestBox;
}

void WebPaneView::takePending() {
  if (pending) {
    pending = false;
    const QByteArray html = std::move(pendingPage);
    changePage(html, pendingBox);
  }
}

bool WebPaneView::eventFilter(QObject *watched, QEvent *event) {
  if (watched != focusProxy() || event->type() != QEvent::Paint || grabbing || !heldFrame ||
      !heldFrame->isVisible()) {
    return QWebEngineView::eventFilter(watched, event);
  }
  if (documentPainted) {
    // Looked at once this paint is over, and not on every paint: a look
    // makes the view paint again.
    if (!frameCheck->isActive()) {
      frameCheck->start();
    }
  } else if (!askingDocument) {
    // The old document paints too until the new one replaces it, and the
    // new one's first frames may be blank: only a frame after the new
    // document's own first frame counts.
    askingDocument = true;
    QPointer<WebPaneView> self(this);
    page()->runJavaScript(
        QStringLiteral("typeof searchBoxPane === 'object' && !searchBoxPane.replaced && searchBoxPane.painted"),
        QWebEngineScript::ApplicationWorld, [self](const QVariant &painted) {
          if (self) {
            self->askingDocument = false;
            if (painted.toBool()) {
              self->documentPainted = true;
              self->releaseFrame(true);
            }
          }
        });
  }
  return QWebEngineView::eventFilter(watched, event);
}

void WebPaneView::resizeEvent(QResizeEvent *event) {
  releaseFrame(false);
  QWebEngineView::resizeEvent(event);
}

void WebPaneView::holdFrame() {
  QWidget *proxy = focusProxy();
  if (!proxy) {
    return;
  }
  if (!heldFrame) {
    heldFrame = new QLabel(this);
    heldFrame->setObjectName(QStringLiteral("wb1HeldFrame"));
    heldFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    holdLimit = new QTimer(this);
    holdLimit->setSingleShot(true);
    holdLimit->setInterval(kHoldAfterLoadMs);
    connect(holdLimit, &QTimer::timeout, this, [this] { releaseFrame(false); });
    frameCheck = new QTimer(this);
    frameCheck->setSingleShot(true);
    frameCheck->setInterval(kFrameCheckMs);
    connect(frameCheck, &QTimer::timeout, this, [this] { releaseFrame(true); });
  }
  holdLimit->stop();
  if (watchedProxy != proxy) {
    proxy->installEventFilter(this);
    watchedProxy = proxy;
  }
  documentPainted = false;
  page()->runJavaScript(QStringLiteral("if (typeof searchBoxPane === 'object') searchBoxPane.replaced = true;"),
                        QWebEngineScript::ApplicationWorld);
  grabbing = true;
  heldFrame->setPixmap(proxy->grab());
  grabbing = false;
  heldFrame->setGeometry(proxy->geometry());
  heldFrame->show();
  heldFrame->raise();
}

// With `whenPainted`, only once the view shows more than a blank page.
void WebPaneView::releaseFrame(bool whenPainted) {
  if (!heldFrame || !heldFrame->isVisible()) {
    return;
  }
  QWidget *proxy = focusProxy();
  if (whenPainted && proxy) {
    grabbing = true;
    const bool blank = Blank(proxy->grab().toImage());
    grabbing = false;
    if (blank) {
      return;
    }
  }
  frameCheck->stop();
  heldFrame->hide();
  heldFrame->clear();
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

// The channel's transport and its script live in the pane's own script
// world only, and the drag script sets the channel up on the preview page
// alone; the bridge takes nothing while another page is shown.
void WebPaneView::openBoxBridge(const PaneSettings &paneSettings) {
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QFile dragScript(QStringLiteral(":/pane/drag_script.js"));
  if (!channelScript.open(QIODevice::ReadOnly) || !dragScript.open(QIODevice::ReadOnly)) {
    return;
  }
  boxBridge = new BoxBridge(
      paneSettings, [this] { return previewShown && url() == pageAddress; },
      [this] { return devicePixelRatioF() * zoomFactor(); }, this);
  auto *channel = new QWebChannel(this);
  channel->registerObject(QStringLiteral("box"), boxBridge);
  page()->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
  const QString address = QString::fromUtf8(QJsonDocument(QJsonArray{pageAddress.toString()}).toJson(QJsonDocument::Compact));
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-channel"), QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(channelScript.readAll())));
  page()->scripts().insert(PaneScript(QStringLiteral("searchbox-pane-drag"), QWebEngineScript::DocumentCreation,
                                      QString::fromUtf8(dragScript.readAll()) + QLatin1Char('(') +
                                          address.mid(1, address.size() - 2) + QStringLiteral(");")));
}

void WebPaneView::setBoxMargins(bool movable, int right, int top) {
  if (boxBridge) {
    boxBridge->setMargins(movable, right, top);
  }
}
