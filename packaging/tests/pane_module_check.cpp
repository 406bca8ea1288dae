// pane_module_check BIN_DIR
//
// Checks an installed tree the way the designer installed in BIN_DIR looks
// for its browser pane's module: the first candidate that exists must be a
// plugin that gives the pane's views. Exit status 0 when it does.

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>

#include "designer/pane_host/pane_module.h"
#include "designer/pane_host/pane_module_loader.h"

int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: pane_module_check BIN_DIR\n");
    return 2;
  }
  for (const QString &candidate : PaneModuleCandidates(QString::fromLocal8Bit(argv[1]))) {
    if (!QFileInfo::exists(candidate)) {
      continue;
    }
    QPluginLoader loader(candidate);
    if (!qobject_cast<PaneModule *>(loader.instance())) {
      std::fprintf(stderr, "%s is not the pane's module: %s\n", qPrintable(candidate),
                   qPrintable(loader.errorString()));
      return 1;
    }
    std::printf("%s\n", qPrintable(candidate));
    return 0;
  }
  std::fprintf(stderr, "no module where the designer in %s looks: %s\n", argv[1],
               qPrintable(PaneModuleCandidates(QString::fromLocal8Bit(argv[1])).join(", ")));
  return 1;
}
