#include "designer/browser_pane.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "designer/pane_module_loader.h"
#include "designer/pane_rendering.h"
#include "designer/startup.h"
#include "designer/startup_trace.h"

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
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  noticeLabel = new QLabel(this);
  noticeLabel->setObjectName(QStringLiteral("wb1Notice"));
  noticeLabel->setTextFormat(Qt::PlainText);
  noticeLabel->setWordWrap(true);
  noticeLabel->setMargin(6);
  noticeLabel->setStyleSheet(QStringLiteral(
      "background: #fff4d6; color: #6b4a00; border: 1px solid #e0b040; border-radius: 3px;"));
  noticeLabel->hide();
  // A strip of its own above the page, so that it never hides the search box
  // it talks about.
  QSizePolicy strip(QSizePolicy::Preferred, QSizePolicy::Maximum);
  strip.setHeightForWidth(true);
  noticeLabel->setSizePolicy(strip);
  layout->addWidget(noticeLabel);
  noticeLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(noticeLabel, &QLabel::linkActivated, this, &TBrowserPane::noticeActionTriggered);
  PrepareWindowForPane(this);
}

void TBrowserPane::startWith(const QUrl &address) {
  pendingAddress = address;
  pagePending = false;
}

void TBrowserPane::showAddress(const QUrl &address) {
  if (paneView) {
    paneView->showAddress(address);
    return;
  }
  startWith(address);
  createView();
}

void TBrowserPane::showPage(const QByteArray &html) {
  if (paneView) {
    paneView->showPage(html);
    return;
  }
  pendingPage = html;
  pagePending = true;
  createView();
}

void TBrowserPane::changePage(const QByteArray &html, const PageBox &box) {
  if (paneView) {
    paneView->changePage(html, box);
    return;
  }
  showPage(html);
}

void TBrowserPane::showNotice(const QString &text, const QString &action) {
  noticeText = text;
  if (action.isEmpty()) {
    noticeLabel->setTextFormat(Qt::PlainText);
    noticeLabel->setText(text);
  } else {
    noticeLabel->setTextFormat(Qt::RichText);
    noticeLabel->setText(text.toHtmlEscaped() + QStringLiteral("　<a href=\"#\">%1</a>").arg(action.toHtmlEscaped()));
  }
  noticeLabel->setVisible(!text.isEmpty());
}

void TBrowserPane::setStartDesigns(const QList<StartDesign> &designs) {
  startDesigns = designs;
  if (paneView) {
    paneView->setStartDesigns(designs);
  }
}

QString TBrowserPane::notice() const { return noticeLabel->isVisible() ? noticeText : QString(); }

void TBrowserPane::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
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
  if (viewTried) {
    return;
  }
  QString why;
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
      StartLoadingPaneModule([this] { nextStep(); });
      return;
    case 3:
      TraceStartup("taking the pane's module");
      LoadPaneModule(&why);
      TraceStartup("pane's module taken");
      break;
    case 4:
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
    layout()->addWidget(unavailable);
    return;
  }
  paneSettings.rendering = ChosenPaneRendering();
  paneView = module->createView(this, paneSettings);
  paneView->setStartDesigns(startDesigns);
  paneView->setBoxMargins(boxMovable, boxMargins[0], boxMargins[1]);
  static_cast<QVBoxLayout *>(layout())->addWidget(paneView->widget(), 1);
  TraceStartup("browser view made");
  if (pagePending) {
    paneView->showPage(pendingPage);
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
  placeHint();
}

QString TBrowserPane::hint() const { return hintLabel && hintLabel->isVisible() ? hintLabel->text() : QString(); }

// Floats centred near the top of the page, over the view and below the
// notice, taking no room of the layout.
void TBrowserPane::placeHint() {
  if (!hintLabel || !hintLabel->isVisible()) {
    return;
  }
  hintLabel->adjustSize();
  const int top = noticeLabel->isVisible() ? noticeLabel->geometry().bottom() + 8 : 8;
  hintLabel->move((width() - hintLabel->width()) / 2, top);
  hintLabel->raise();
}

void TBrowserPane::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeHint();
}
