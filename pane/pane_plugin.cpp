#include "pane_plugin.h"

#include <QOpenGLContext>
#include <QQuickWindow>

#include "preview_scheme.h"
#include "web_pane_view.h"

namespace {

// The engine reads the scene graph's interface as it starts, with the first
// view, and Qt Quick keeps it from its first window on: the first view's
// settings choose it for all.
void ChooseGraphicsApi(PaneRendering rendering) {
  static bool chosen = false;
  if (chosen) {
    return;
  }
  chosen = true;
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  const bool openGL = rendering == PaneRendering::OpenGL && shared && shared->isValid();
  QQuickWindow::setGraphicsApi(openGL ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
}

}  // namespace

PanePlugin::PanePlugin() { RegisterPreviewScheme(); }

PaneView *PanePlugin::createView(QWidget *parent, const PaneSettings &settings) {
  ChooseGraphicsApi(settings.rendering);
  return new WebPaneView(parent, settings);
}
