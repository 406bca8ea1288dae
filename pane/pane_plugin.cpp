#include "pane_plugin.h"

#include <QOpenGLContext>
#include <QQuickWindow>

#include "preview_scheme.h"
#include "web_pane_view.h"

PanePlugin::PanePlugin() {
  RegisterPreviewScheme();
  // The views composite through the shared OpenGL context where it works
  // (a GPU, or a software OpenGL); without one, Qt Quick and the engine
  // draw the pages in software.
  const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  QQuickWindow::setGraphicsApi(shared && shared->isValid() ? QSGRendererInterface::OpenGL
                                                           : QSGRendererInterface::Software);
}

PaneView *PanePlugin::createView(QWidget *parent, const PaneSettings &settings) {
  return new WebPaneView(parent, settings);
}
