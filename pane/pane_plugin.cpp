#include "pane_plugin.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>

#include "preview_scheme.h"
#include "web_pane_view.h"

namespace {

bool engineStarted = false;

}  // namespace

PanePlugin::PanePlugin() { RegisterPreviewScheme(); }

void PanePlugin::startEngine(PaneRendering rendering) {
  if (engineStarted) {
    return;
  }
  engineStarted = true;
  // The engine reads the scene graph's interface as it starts, and Qt Quick
  // keeps it from its first window on.
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  const bool openGL = rendering == PaneRendering::OpenGL && shared && shared->isValid();
  QQuickWindow::setGraphicsApi(openGL ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
  QWebEngineProfile::defaultProfile();
}

PaneView *PanePlugin::createView(QWidget *parent, const PaneSettings &settings) {
  startEngine(settings.rendering);
  return new WebPaneView(parent, settings);
}
