#include <QApplication>
#include <QCommandLineParser>

#include "designer/Unitsousuokuang.h"
#include "designer/session/design_journal.h"
#include "designer/product_settings.h"
#include "designer/opening/startup.h"
#include "designer/opening/startup_trace.h"

int main(int argc, char *argv[]) {
  TraceStartup("main");
  PrepareDesignerProcess();
  QApplication application(argc, argv);
  TraceStartup("application object");
  SetUpDesignerApplication();
  CarryOverEarlierSettings();
  TraceStartup("application set up");

  QCommandLineParser arguments;
  arguments.setApplicationDescription(QStringLiteral("店铺搜索框设计器"));
  arguments.addHelpOption();
  arguments.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("要打开的设计文件"),
                                  QStringLiteral("[FILE]"));
  arguments.process(application);

  Tfrmsousuokuang frmsousuokuang;
  frmsousuokuang.startJournal(DesignJournal::Folder());
  TraceStartup("window made");
  frmsousuokuang.show();
  TraceStartup("window shown");
  if (!arguments.positionalArguments().isEmpty()) {
    frmsousuokuang.openDesignFile(arguments.positionalArguments().first());
  }
  return application.exec();
}
