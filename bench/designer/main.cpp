// window_bench: start-up, preview and command-handler figures of the designer
// window, each measured side by side with its baseline in one run. It prints
// figures; it asserts no timing.
//
// How to run it, its options and what each figure measures: README.md.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "bench_support.h"
#include "code_probe.h"
#include "crash_probe.h"
#include "dead_image_probe.h"
#include "design_probe.h"
#include "drag_probe.h"
#include "driver.h"
#include "handler_probe.h"
#include "home_filler.h"
#include "live_probe.h"
#include "preview_probe.h"
#include "zone_probe.h"

int main(int argc, char *argv[]) {
  const QString probe = QString::fromLatin1(Option(argc, argv, "--probe", ""));
  if (probe == QLatin1String("preview")) {
    return RunPreviewProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "31")));
  }
  if (probe == QLatin1String("live")) {
    return RunLiveProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "21")));
  }
  if (probe == QLatin1String("drag")) {
    return RunDragProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "21")));
  }
  if (probe == QLatin1String("zones")) {
    return RunZoneProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "21")));
  }
  if (probe == QLatin1String("dead-images")) {
    return RunDeadImageProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "11")));
  }
  if (probe == QLatin1String("leave-journal")) {
    RunJournalLeaver(argc, argv);
  }
  if (probe == QLatin1String("fill-home")) {
    return RunHomeFiller(argc, argv);
  }
  if (probe == QLatin1String("design")) {
    return RunDesignProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "3")));
  }
  if (probe == QLatin1String("code")) {
    return RunCodeProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "5")));
  }
  if (probe == QLatin1String("handlers")) {
    return RunHandlerProbe(argc, argv,
                           QString::fromLatin1(Option(argc, argv, "--scenario", "default")),
                           std::atoi(Option(argc, argv, "--rounds", "5")));
  }
  if (!probe.isEmpty()) {
    std::fprintf(stderr, "unknown probe %s\n", qPrintable(probe));
    return 2;
  }
  QCoreApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return RunDriver(QCoreApplication::applicationFilePath(), arguments);
}
