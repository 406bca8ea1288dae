// window_bench: start-up, preview and command-handler figures of the designer
// window, each measured side by side with its baseline in one run. It prints
// figures; it asserts no timing.
//
// Run (as root the driver sets QTWEBENGINE_DISABLE_SANDBOX=1 for its children):
//
//   cmake -S . -B build-wbench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-wbench --target window_bench
//   xvfb-run -a -s "-screen 0 1400x1000x24" build-wbench/bench/window/window_bench
//
// Options: --runs N (start-up runs per variant, default 9), --preview-rounds N
// (31), --handler-rounds N (5), --settle-ms N (1500), --parts
// startup,preview,handlers. With QT_QPA_PLATFORM=offscreen it runs without an
// X server; the X map count is then not available.
//
// The driver spawns this program again as child probes and aggregates their
// one-line results (medians with [min..max]):
//
// - Start-up: "deferred" is the window exactly as the program starts it;
//   "plain" triggers the notice menu entry before show, so the browser view
//   exists before the first paint. The variants alternate ABBA. Each child
//   measures from the driver's CLOCK_MONOTONIC spawn time to
//   * the first frame: the return of the event-loop dispatch (expose or
//     update request) during which the window got its first Paint event,
//     i.e. after the widgets painted and the backing store was flushed to
//     the window system (the Paint event alone comes before any pixel is
//     drawn, so it is printed only for reference);
//   * the first key handled: a key press posted to the window's native
//     window the moment that frame is out, like a key typed as the window
//     appears; handled when the field's text changes;
//   * the number of maps: MapNotify events from the X server for the main
//     window's native windows, with Qt's surface creations and exposures;
//   * memory: PSS summed over the process and all its descendants (the
//     engine's helper processes), --settle-ms after the notice page shows.
// - Preview: one child with the engine started shows the window and a bare
//   QWebEngineView with the pane's settings; after one checked warm-up of
//   each (file bytes equal the markup library's page, both show the same
//   text), the preview button's click (its release; the press, which only
//   repaints the button, is also reported added on) until the pane's
//   loadFinished, and the bare view's load of the same files.html until its
//   loadFinished, alternate; the ratio is given of the medians and as the
//   median of the per-round ratios. The preview background comes from a
//   loopback HTTP server. Also reported: the longest time the event loop
//   could not run a 5 ms timer while loading.
// - Handlers: one child per input ("default" is the baseline; a 16 MiB
//   custom code, 10,000 hot words, a 1 MiB shop address, each on its own):
//   setting the input (and whether the field holds it whole), a key in that
//   field until the window's next frame, and each handler (preview until
//   loaded, beside a bare view loading the same file; both extractions with
//   recorded boxes; a colour double-click answered by a timer), checking the
//   file and the clipboard bytes against the markup library every round, the
//   colour field's text, and once whether the pane shows the hot-word row
//   (reported, with the page's decoding, rather than fatal).

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "command_probe.h"
#include "driver.h"
#include "startup_probe.h"

namespace {

const char *Option(int argc, char **argv, const char *name, const char *fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) {
      return argv[i + 1];
    }
  }
  return fallback;
}

}  // namespace

int main(int argc, char *argv[]) {
  const QString probe = QString::fromLatin1(Option(argc, argv, "--probe", ""));
  if (probe == QLatin1String("startup")) {
    return RunStartupProbe(argc, argv,
                           std::strcmp(Option(argc, argv, "--variant", ""), "plain") == 0,
                           std::atoll(Option(argc, argv, "--spawn-ns", "0")),
                           std::atoi(Option(argc, argv, "--settle-ms", "1500")));
  }
  if (probe == QLatin1String("preview")) {
    return RunPreviewProbe(argc, argv, std::atoi(Option(argc, argv, "--rounds", "31")));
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
