// window_form_probe: one start of the designer's form alone, the baseline of
// the start-up figures: the designer's own .ui compiled into a bare
// QMainWindow and shown, nothing else (no resources, translations, settings,
// placement, browser pane or engine). Timed from the driver's spawn like the
// designer.
//
//   window_form_probe --spawn-ns N --settle-ms N
//
// One RESULT line: StartupMeter's figures and the process tree's PSS
// --settle-ms after the key.

#include <unistd.h>

#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

#include "bench_support.h"
#include "startup_meter.h"
#include "ui_Unitsousuokuang.h"

int main(int argc, char *argv[]) {
  const std::int64_t spawnNs = std::atoll(Option(argc, argv, "--spawn-ns", "0"));
  const int settleMs = std::atoi(Option(argc, argv, "--settle-ms", "1500"));
  BenchApplication application(argc, argv);
  QMainWindow window;
  Ui::Tfrmsousuokuang ui;
  ui.setupUi(&window);
  // The field the designer gives the focus, for the key typed at once.
  ui.edtdizhi->setFocus();
  StartupMeter meter(application, &window, ui.edtdizhi, spawnNs);
  window.show();

  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!meter.keyNs()) {
      return;
    }
    poll.stop();
    QTimer::singleShot(settleMs, [&] {
      int processes = 0;
      const std::int64_t pssKb = TreePssKb(static_cast<int>(getpid()), &processes);
      PrintResult(QStringList{QStringLiteral("probe=startup"), QStringLiteral("variant=form")}
                  << meter.results()
                  << QStringList{QStringLiteral("notice_ms=-1"), QStringLiteral("pss_kb=%1").arg(pssKb),
                                 QStringLiteral("processes=%1").arg(processes), QStringLiteral("engine=0"),
                                 QStringLiteral("gl=none")});
      QCoreApplication::quit();
    });
  });
  poll.start();
  QTimer::singleShot(90000, [] { std::_Exit(2); });
  return application.exec();
}
