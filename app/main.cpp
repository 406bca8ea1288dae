#include <QApplication>
#include <QIcon>

#include "designer/Unitsousuokuang.h"

int main(int argc, char *argv[]) {
  // The browser pane shares its OpenGL context with the window's; Qt needs
  // this before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/searchbox-designer.png")));
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvex.SearchBoxDesigner"));

  Tfrmsousuokuang frmsousuokuang;
  frmsousuokuang.show();
  return application.exec();
}
