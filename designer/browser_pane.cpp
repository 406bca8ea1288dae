#include "designer/browser_pane.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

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
}

void TBrowserPane::showAddress(const QUrl &address) {
  if (webView) {
    webView->load(address);
    return;
  }
  pendingAddress = address;
  createView();
}

void TBrowserPane::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
  if (viewScheduled) {
    return;
  }
  viewScheduled = true;
  // Queued, so the first frame reaches the screen before the engine starts.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!webView) {
          createView();
        }
      },
      Qt::QueuedConnection);
}

void TBrowserPane::createView() {
  webView = new QWebEngineView(this);
  webView->setObjectName(QStringLiteral("wb1View"));
  ConfigurePaneSettings(webView->settings());
  layout()->addWidget(webView);
  if (pendingAddress.isValid()) {
    webView->load(pendingAddress);
    pendingAddress.clear();
  }
}

void ConfigurePaneSettings(QWebEngineSettings *settings) {
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
}
