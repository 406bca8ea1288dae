#include <QApplication>

#include "designer/Unitsousuokuang.h"
#include "designer/startup.h"

int main(int argc, char *argv[]) {
  PrepareDesignerProcess();
  QApplication application(argc, argv);
  SetUpDesignerApplication();

  Tfrmsousuokuang frmsousuokuang;
  frmsousuokuang.show();
  return application.exec();
}
