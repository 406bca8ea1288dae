#include <QApplication>
#include <QCommandLineParser>

#include "designer/Unitsousuokuang.h"
#include "designer/design_journal.h"
#include "designer/startup.h"

int main(int argc, char *argv[]) {
  PrepareDesignerProcess();
  QApplication application(argc, argv);
  SetUpDesignerApplication();

  QCommandLineParser arguments;
  arguments.setApplicationDescription(QStringLiteral("店铺搜索框设计器"));
  arguments.addHelpOption();
  arguments.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("要打开的设计文件"),
                                  QStringLiteral("[FILE]"));
  arguments.process(application);

  Tfrmsousuokuang frmsousuokuang;
  frmsousuokuang.startJournal(DesignJournal::Folder());
  frmsousuokuang.show();
  if (!arguments.positionalArguments().isEmpty()) {
    frmsousuokuang.openDesignFile(arguments.positionalArguments().first());
  }
  return application.exec();
}
