/*
 * Makes a web view late and stacks notice strips, a panel, the page and a floating hint in one
 * widget. The first paint starts a chain of zero-timer steps that ends in createView();
 * showAddress() and showPage() call createView() themselves, and a step still waiting then does
 * nothing. Until paneView is set, the setters only store their values, which createView() hands to
 * the new view before showPending() shows the page or address last asked for. The parts have no
 * QLayout, so whatever changes their number, height or visibility has to end in layOut().
 */
#include "designer/pane_host/browser_pane.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <algorithm>

#include "designer/pane_host/pane_module_loader.h"
#include "designer/pane_host/pane_rendering.h"
#include "designer/opening/startup.h"
#include "designer/opening/startup_trace.h"

namespace {

// The engine's steps in order, as the step timer is named while it waits
// for each (which tells a trace of the event loop what held it).
const char *const kEngineSteps[] = {"wb1EnginePrepare", "wb1EngineQuick",  "wb1EngineModule",
                                    "wb1EngineInstance", "wb1EngineStart", "wb1EngineView"};
// The engine's last step, making the view.
constexpr int kViewStep = 5;

}  // namespace

TBrowserPane::TBrowserPane(QWidget *parent) : QWidget(parent) {
  // A zero timer times out once the events waiting in the window system's
  // queue have been handled: input typed meanwhile goes first.
  engineSteps = new QTimer(this);
  engineSteps->setSingleShot(true);
  engineSteps->setInterval(0);
  connect(engineSteps, &QTimer::timeout, this, &TBrowserPane::nextEngineStep);
  PrepareWindowForPane(this);
}

void TBrowserPane::startWith(const QUrl &address) {
  pendingAddress = address;
  // Drops a page kept by changePage(): showPending() prefers a page to an address, so without this
  // reset the older page would win.
  pagePending = false;
  pageAsked = false;
}

void TBrowserPane::showAddress(const QUrl &address) {
  pageAsked = false;
  if (paneView) {
    paneView->showAddress(address);
    return;
  }
  startWith(address);
  createView();
}

void TBrowserPane::showPage(const QByteArray &html, const PageBox &box) {
  pageAsked = true;
  if (paneView) {
    paneView->showPage(html, box);
    return;
  }
  pendingPage = html;
  pendingBox = box;
  pagePending = true;
  createView();
}

void TBrowserPane::changePage(const QByteArray &html, const PageBox &box) {
  pageAsked = true;
  if (paneView) {
    paneView->changePage(html, box);
    return;
  }
  // Shown once the view is made after the first frame: a design that fills
  // the fields at start does not bring the engine in before it.
  pendingPage = html;
  pendingBox = box;
  pagePending = true;
}

void TBrowserPane::showNotice(const QString &owner, const QString &text, const QString &action, Look look) {
  auto notice = std::find_if(notices.begin(), notices.end(), [&](const Notice &n) { return n.owner == owner; });
  if (text.isEmpty()) {
    if (notice != notices.end()) {
      delete notice->label;
      notices.erase(notice);
      layOut();
    }
    return;
  }
  // A changed look needs a new label, since the look decides both the style and the place in the
  // list; the same look keeps its label and its place.
  if (notice == notices.end() || notice->look != look) {
    if (notice != notices.end()) {
      delete notice->label;
      notices.erase(notice);
    }
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("wb1Notice"));
    label->setWordWrap(true);
    label->setMargin(look == Look::Warning ? 6 : 4);
    label->setStyleSheet(look == Look::Warning
                             ? QStringLiteral("background: #fff4d6; color: #6b4a00; border: 1px solid #e0b040; "
                                              "border-radius: 3px;")
                             : QStringLiteral("background: #eef3fa; color: #24364f; border-bottom: 1px solid #c9d6e8;"));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, [this, owner] { emit noticeActionTriggered(owner); });
    // Statuses stay ahead of the warnings: a new status goes in before the first warning, so after
    // the older statuses, and a warning goes to the end. With status A and warning B listed, a new
    // status C gives A, C, B.
    const auto at = look == Look::Status ? std::find_if(notices.begin(), notices.end(),
                                                        [](const Notice &n) { return n.look == Look::Warning; })
                                         : notices.end();
    notice = notices.insert(at, Notice{owner, QString(), label, look});
  }
  notice->text = text;
  if (action.isEmpty()) {
    // Plain text shows markup in the message literally; the branch with a link needs rich text, so
    // there both message and caption are escaped first.
    notice->label->setTextFormat(Qt::PlainText);
    notice->label->setText(text);
  } else {
    notice->label->setTextFormat(Qt::RichText);
    const QString separator = look == Look::Warning ? QStringLiteral("　") : QStringLiteral(" · ");
    notice->label->setText(text.toHtmlEscaped() + separator +
                           QStringLiteral("<a href=\"#\">%1</a>").arg(action.toHtmlEscaped()));
  }
  notice->label->show();
  layOut();
}

QRect TBrowserPane::noticeGeometry(const QString &owner) const {
  for (const Notice &notice : notices) {
    if (notice.owner == owner) {
      return notice.label->geometry();
    }
  }
  return QRect();
}

QString TBrowserPane::notice() const {
  QStringList texts;
  for (const Notice &notice : notices) {
    if (notice.look == Look::Warning) {
      texts << notice.text;
    }
  }
  return texts.join(QLatin1Char('\n'));
}

QString TBrowserPane::status() const {
  QStringList texts;
  for (const Notice &notice : notices) {
    if (notice.look == Look::Status) {
      texts << notice.text;
    }
  }
  return texts.join(QLatin1Char('\n'));
}

void TBrowserPane::setStartDesigns(const QList<StartDesign> &designs) {
  startDesigns = designs;
  if (paneView) {
    paneView->setStartDesigns(designs);
  }
}

void TBrowserPane::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
  // Later paints return here, so the chain starts once. nextStep() only starts a timer, which lets
  // this paint finish before any engine work.
  if (viewScheduled) {
    return;
  }
  viewScheduled = true;
  TraceStartup("pane painted");
  nextStep();
}

// The engine comes in steps, each once the first frame is out and the input
// waiting then has been handled: what the engine needs before it loads,
// Qt Quick, the rest of its libraries on a worker thread, the module's
// instance, the engine's start and the view.
void TBrowserPane::nextEngineStep() {
  // A command may have made the view, or failed to, while this step waited; returning without
  // nextStep() ends the chain.
  if (viewTried) {
    return;
  }
  QString why;
  // The count moves on before the step runs, so that nextStep() names the timer after the coming
  // step and step 0 can overwrite it: with no module found the order is 0, then 5.
  switch (engineStep++) {
    case 0:
      if (!PaneModuleFound()) {
        engineStep = kViewStep;
      } else {
        PrepareEngineStart();
      }
      break;
    case 1:
      LoadQtQuick();
      break;
    case 2:
      // A pane closed while the libraries load takes no further step.
      StartLoadingPaneModule([pane = QPointer<TBrowserPane>(this)] {
        if (pane) {
          pane->nextStep();
        }
      });
      // No nextStep() here: the callback carries the chain on once the libraries are dealt with.
      return;
    case 3:
      TraceStartup("taking the pane's module");
      LoadPaneModule(&why);
      TraceStartup("pane's module taken");
      break;
    case 4:
      // Without a module this step does nothing and the chain goes on to createView(), which asks
      // for the module again and shows the reason it gets.
      if (PaneModule *module = LoadPaneModule(&why)) {
        TraceStartup("starting the engine");
        module->startEngine(ChosenPaneRendering());
        TraceStartup("engine started");
      }
      break;
    default:
      createView();
      return;
  }
  nextStep();
}

void TBrowserPane::nextStep() {
  engineSteps->setObjectName(QLatin1String(kEngineSteps[std::min(engineStep, kViewStep)]));
  engineSteps->start();
}

void TBrowserPane::createView() {
  if (viewTried) {
    return;
  }
  // Set before the attempt, so it stays the only one: after a failed load, later requests return
  // above and the label saying why stays.
  viewTried = true;
  QString why;
  PaneModule *module = LoadPaneModule(&why);
  if (!module) {
    auto *unavailable = new QLabel(
        QStringLiteral("浏览器组件无法加载，这里不能显示网页；生成、预览文件和复制代码照常可用。\n%1").arg(why),
        this);
    unavailable->setObjectName(QStringLiteral("wb1Unavailable"));
    unavailable->setAlignment(Qt::AlignCenter);
    unavailable->setWordWrap(true);
    content = unavailable;
    content->show();
    layOut();
    return;
  }
  paneSettings.rendering = ChosenPaneRendering();
  paneView = module->createView(this, paneSettings);
  // The kept values go in ahead of showPending(), so that the view has its margins, sizes and
  // script choice before its first page.
  paneView->setStartDesigns(startDesigns);
  paneView->setBoxMargins(boxMovable, boxMargins[0], boxMargins[1]);
  paneView->setBoxSizes(boxSizes[0], boxSizes[1], boxSizes[2]);
  paneView->setRunScripts(runScripts);
  content = paneView->widget();
  content->show();
  layOut();
  TraceStartup("browser view made");
  showPending();
}

void TBrowserPane::showPending() {
  // A kept page wins over a kept address: startWith() clears the flag, so a page still pending was
  // asked for after it. Both are then dropped, as the view takes requests directly from here on.
  if (pagePending) {
    paneView->showPage(pendingPage, pendingBox);
  } else if (pendingAddress.isValid()) {
    paneView->showAddress(pendingAddress);
  }
  pendingPage.clear();
  pagePending = false;
  pendingAddress.clear();
}

void TBrowserPane::setBoxMargins(bool movable, int right, int top) {
  boxMovable = movable;
  boxMargins[0] = right;
  boxMargins[1] = top;
  if (paneView) {
    paneView->setBoxMargins(movable, right, top);
  }
}

void TBrowserPane::setBoxSizes(int keywordWidth, int buttonWidth, int height) {
  boxSizes[0] = keywordWidth;
  boxSizes[1] = buttonWidth;
  boxSizes[2] = height;
  if (paneView) {
    paneView->setBoxSizes(keywordWidth, buttonWidth, height);
  }
}

void TBrowserPane::setRunScripts(bool run) {
  runScripts = run;
  if (paneView) {
    paneView->setRunScripts(run);
  }
}

void TBrowserPane::selectZone(int area, const std::vector<double> &coords) {
  // Nothing is kept for later, unlike in the setters: a selection asked for before the view exists
  // is lost.
  if (paneView) {
    paneView->selectZone(area, coords);
  }
}

void TBrowserPane::showHint(const QString &text) {
  if (!hintLabel) {
    if (text.isEmpty()) {
      return;
    }
    hintLabel = new QLabel(this);
    hintLabel->setObjectName(QStringLiteral("wb1Hint"));
    hintLabel->setTextFormat(Qt::PlainText);
    hintLabel->setMargin(6);
    hintLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    hintLabel->setStyleSheet(
        QStringLiteral("background: rgba(30, 30, 30, 200); color: white; border-radius: 4px;"));
  }
  hintLabel->setText(text);
  hintLabel->setVisible(!text.isEmpty());
  layOut();
}

QString TBrowserPane::hint() const { return hintLabel && hintLabel->isVisible() ? hintLabel->text() : QString(); }

void TBrowserPane::setPanel(QWidget *shown) {
  panel = shown;
  panel->setParent(this);
  // The pane has no QLayout to notice the panel's changes, so eventFilter() watches for it being
  // shown, hidden or laid out anew.
  panel->installEventFilter(this);
  for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
      // Scrolling moves the pane without resizing it, and a resized viewport may leave its size
      // alone too, so neither is sure to bring a resizeEvent() that would refit the panel. The
      // search stops at the nearest scroll area, the one shownRect() measures.
      connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TBrowserPane::layOut);
      scrolling = area->viewport();
      scrolling->installEventFilter(this);
      break;
    }
  }
  layOut();
}

// The part of the pane inside the viewport of the area that scrolls it.
QRect TBrowserPane::shownRect() const {
  QRect shown = rect();
  for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
      const QWidget *viewport = area->viewport();
      // The viewport's rectangle in the pane's coordinates, cut to the pane. A pane 1200 wide, at
      // the left of an 800 wide viewport scrolled by 300, gives left 300 and width 800.
      shown &= QRect(mapFrom(viewport, QPoint()), viewport->size());
      break;
    }
  }
  // Scrolled wholly out of view, the pane falls back to its full rectangle instead of leaving the
  // panel no width.
  return shown.isEmpty() ? rect() : shown;
}

bool TBrowserPane::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == panel && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                            event->type() == QEvent::LayoutRequest)) ||
      (watched == scrolling && event->type() == QEvent::Resize)) {
    layOut();
  }
  return QWidget::eventFilter(watched, event);
}

// The notices in strips from the top, the panel below them, the page below
// it in the rest, and the hint floating centred near the bottom of the page,
// over it, where it hides neither the banner nor the box at its top.
void TBrowserPane::layOut() {
  int top = 0;
  for (const Notice &notice : std::as_const(notices)) {
    const int height = notice.label->heightForWidth(width());
    notice.label->setGeometry(0, top, width(), height);
    top += height;
  }
  if (panel && !panel->isHidden()) {
    const QRect shown = shownRect();
    const int wanted =
        panel->hasHeightForWidth() ? panel->heightForWidth(shown.width()) : panel->sizeHint().height();
    // Half the pane's height is the last word, above even the panel's minimum: in a pane 600 high
    // a panel wanting 400 gets 300, and one wanting 120 gets 120 if its minimum is no larger.
    const int height = std::min(std::max(wanted, panel->minimumSizeHint().height()), this->height() / 2);
    panel->setGeometry(shown.left(), top, shown.width(), height);
    panel->raise();
    top += height;
  }
  if (content) {
    content->setGeometry(0, top, width(), std::max(0, height() - top));
  }
  if (hintLabel && hintLabel->isVisible()) {
    hintLabel->adjustSize();
    // Eight pixels above the bottom edge, but no higher than where the page begins: a pane 600
    // high and a hint 30 high give y 562.
    hintLabel->move((width() - hintLabel->width()) / 2, std::max(top, height() - hintLabel->height() - 8));
    hintLabel->raise();
  }
}

void TBrowserPane::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layOut();
}
