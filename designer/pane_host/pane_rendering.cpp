#include "designer/pane_host/pane_rendering.h"

#include <QOpenGLWidget>

#include "designer/opening/startup.h"

void PrepareWindowForPane(QWidget *pane) {
  if (ChosenPaneRendering() != PaneRendering::OpenGL || !PrepareEngineStart()) {
    return;
  }
  // A texture-based widget anywhere in a window makes Qt create the window
  // as an OpenGL surface; hidden, it never paints.
  auto *surface = new QOpenGLWidget(pane);
  surface->setObjectName(QStringLiteral("wb1OpenGL"));
  surface->hide();
}
