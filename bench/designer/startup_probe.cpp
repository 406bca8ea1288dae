// window_startup_probe: one start of the designer window, timed from the
// driver's spawn. A program of its own that links no part of the web engine,
// like the designer itself, so that what the engine costs at start-up shows.
//
//   window_startup_probe --variant deferred|plain|floor --spawn-ns N --settle-ms N [--listed N]
//
// "deferred" is the window as the program starts it; "plain" makes the
// browser view before the first show (through the notice menu entry); "floor"
// is the same window without any web engine (the pane's module is not
// found). One RESULT line: StartupMeter's figures, the notice page shown
// (not for the floor), the start page's list shown with the --listed designs
// the home offers (0 by default: the list shown empty), the longest time the event loop could not run a 5 ms
// timer from the show until then (what a key typed meanwhile would wait) and
// the process tree's PSS --settle-ms after that (after the key for the
// floor).

#include <unistd.h>

#include <QAction>
#include <QLineEdit>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "designer/Unitsousuokuang.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_journal.h"
#include "designer/pane_host/pane_module_loader.h"
#include "designer/opening/startup.h"
#include "startup_meter.h"

namespace {

QString OpenGLRenderer() {
  QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (!shared || !shared->isValid()) {
    return QStringLiteral("none");
  }
  QOpenGLContext context;
  context.setShareContext(shared);
  QOffscreenSurface surface;
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    return QStringLiteral("unusable");
  }
  const auto *renderer =
      reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
  const QString name = renderer ? QString::fromLatin1(renderer) : QStringLiteral("unknown");
  context.doneCurrent();
  return QString(name).replace(QLatin1Char(' '), QLatin1Char('_'));
}

int RunStartupProbe(int &argc, char **argv, const QString &variant, std::int64_t spawnNs, int settleMs,
                    int listed) {
  // As the program does; the bench must start the window the same way.
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  const std::int64_t applicationNs = MonotonicNs();
  const bool plain = variant == QLatin1String("plain");
  const bool floor = variant == QLatin1String("floor");
  UsePaneModuleFrom(floor ? QStringLiteral("/nonexistent/no-engine")
                          : QStringLiteral(SEARCHBOX_PANE_MODULE_DIR));
  // The driver gives every run a fresh home. The live preview off: the key
  // typed as the window appears must not replace the notice page being timed.
  QSettings().setValue(QStringLiteral("livePreview"), false);

  Tfrmsousuokuang window;
  window.startJournal(DesignJournal::Folder());
  auto *pane = window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
  StartupMeter meter(application, &window, window.findChild<QLineEdit *>(QStringLiteral("edtdizhi")),
                     spawnNs);

  if (plain) {
    window.findChild<QAction *>(QStringLiteral("N3"))->trigger();
  }
  StallMeter stalls(5);
  stalls.start();
  double stallMs = 0;
  application.watchHolds(16);
  window.show();

  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, [&] {
    std::fprintf(stderr, "startup probe: timed out (key %d, pane %d, title \"%s\", url %s, listed %s)\n",
                 meter.keyNs() != 0, pane->view() != nullptr,
                 pane->view() ? qPrintable(pane->view()->property("title").toString()) : "",
                 pane->view() ? qPrintable(pane->view()->property("url").toString()) : "",
                 pane->view() ? qPrintable(pane->view()->property("listedDesigns").toString()) : "");
    std::_Exit(2);
  });
  timeout.start(90000);

  // The dispatches after the first frame, until the notice page shows, that
  // held the event loop longer than a frame.
  std::vector<BenchApplication::Hold> holds;
  std::int64_t listNs = 0;
  auto report = [&](std::int64_t noticeNs) {
    QStringList held;
    for (const BenchApplication::Hold &hold : holds) {
      held << QStringLiteral("%1ms@%2:%3").arg(hold.ms, 0, 'f', 1).arg(MsBetween(spawnNs, hold.startNs), 0, 'f', 0).arg(hold.what);
    }
    int processes = 0;
    const std::int64_t pssKb = TreePssKb(static_cast<int>(getpid()), &processes);
    PrintResult(QStringList{QStringLiteral("probe=startup"), QStringLiteral("variant=") + variant,
                            QStringLiteral("app_ms=%1").arg(MsBetween(spawnNs, applicationNs))}
                << meter.results()
                << QStringList{QStringLiteral("notice_ms=%1").arg(noticeNs ? MsBetween(spawnNs, noticeNs) : -1),
                               QStringLiteral("list_ms=%1").arg(listNs ? MsBetween(spawnNs, listNs) : -1),
                               QStringLiteral("stall_ms=%1").arg(stallMs),
                               QStringLiteral("hold_ms=%1").arg(holds.empty() ? 0.0 : holds.front().ms),
                               QStringLiteral("holds=%1").arg(holds.size()),
                               QStringLiteral("held=%1").arg(held.mid(0, 4).join(QLatin1Char(','))),
                               QStringLiteral("pss_kb=%1").arg(pssKb),
                               QStringLiteral("processes=%1").arg(processes),
                               QStringLiteral("engine=%1").arg(pane->view() ? 1 : 0),
                               QStringLiteral("modified=%1").arg(window.isWindowModified() ? 1 : 0),
                               QStringLiteral("gl=%1").arg(OpenGLRenderer())});
    QCoreApplication::quit();
  };

  // The notice page is shown once the view carries its title; the engine's
  // helper processes keep growing for a moment after, so every variant is
  // measured the same time after its last step.
  const QString noticeTitle = QStringLiteral("首页公告");
  std::int64_t noticeNs = 0;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!meter.keyNs()) {
      return;
    }
    if (floor) {
      poll.stop();
      QTimer::singleShot(settleMs, [&] { report(0); });
      return;
    }
    if (!pane->view() || pane->view()->property("title").toString() != noticeTitle) {
      return;
    }
    if (!noticeNs) {
      noticeNs = MonotonicNs();
      stallMs = stalls.longestMs();
      for (const BenchApplication::Hold &hold : application.holds()) {
        if (hold.startNs >= meter.firstFrame()) {
          holds.push_back(hold);
        }
      }
    }
    // The start page lists what the home offers once the view says so.
    const QVariant shown = pane->view()->property("listedDesigns");
    if (!shown.isValid() || shown.toInt() != listed) {
      return;
    }
    listNs = MonotonicNs();
    poll.stop();
    QTimer::singleShot(settleMs, [&] { report(noticeNs); });
  });
  poll.start();

  return application.exec();
}

}  // namespace

int main(int argc, char *argv[]) {
  return RunStartupProbe(argc, argv, QString::fromLatin1(Option(argc, argv, "--variant", "deferred")),
                         std::atoll(Option(argc, argv, "--spawn-ns", "0")),
                         std::atoi(Option(argc, argv, "--settle-ms", "1500")),
                         std::atoi(Option(argc, argv, "--listed", "0")));
}
