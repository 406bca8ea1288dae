#include "designer/browser_pane.h"

#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>

#include "designer/pane_module_loader.h"

TBrowserPane::TBrowserPane(QWidget *parent) : QWidget(parent) {
  // Without a working shared context the engine renders in software and the
  // window needs no OpenGL of its own.
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (shared && shared->isValid()) {
    auto *openGLSurface = new QOpenGLWidget(this);
    openGLSurface->setObjectName(QStringLiteral("openGLSurface"));
    openGLSurface->hide();
  }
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

void TBrowserPane::showNotice(const QString &text) {
  noticeLabel->setText(text);
  noticeLabel->setVisible(!text.isEmpty());
  placeNotice();
  noticeLabel->raise();
}

QString TBrowserPane::notice() const { return noticeLabel->isVisible() ? noticeLabel->text() : QString(); }

void TBrowserPane::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
  if (viewScheduled) {
    return;
  }
  viewScheduled = true;
  // Queued, so the first frame reaches the screen before the engine loads.
  QMetaObject::invokeMethod(this, &TBrowserPane::createView, Qt::QueuedConnection);
}

void TBrowserPane::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeNotice();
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
  paneView = module->createView(this, paneSettings);
  layout()->addWidget(paneView->widget());
  noticeLabel->raise();
  if (pagePending) {
    paneView->showPage(pendingPage);
  } else if (pendingAddress.isValid()) {
    paneView->showAddress(pendingAddress);
  }
  pendingPage.clear();
  pagePending = false;
  pendingAddress.clear();
}

void TBrowserPane::placeNotice() {
  const int margin = 8;
  const int width = qMax(0, this->width() - 2 * margin);
  noticeLabel->setFixedWidth(width);
  noticeLabel->adjustSize();
  noticeLabel->move(margin, margin);
}
