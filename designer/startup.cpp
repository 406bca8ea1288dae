#include "designer/startup.h"

#include <QApplication>
#include <QIcon>

void PrepareDesignerProcess() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

void SetUpDesignerApplication() {
  InitDesignerResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/searchbox-designer.png")));
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvex.SearchBoxDesigner"));
}
