/*
 * Prints timed start-up steps on standard error when the environment asks for debugging output.
 */
#include "designer/opening/startup_trace.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

// Started while the program's static objects are made, before main().
const QElapsedTimer kSinceStart = [] {
  QElapsedTimer timer;
  timer.start();
  return timer;
}();

}  // namespace

bool DebugOutputWanted() { return qEnvironmentVariable("SEARCHBOX_DEBUG") == QLatin1String("1"); }

void TraceStartup(const char *step) {
  // Read once, at the first call: a later change of the variable does not affect tracing, though
  // DebugOutputWanted() reads it anew each time.
  static const bool wanted = DebugOutputWanted();
  if (wanted) {
    std::fprintf(stderr, "searchbox start: %.1f ms %s\n",
                 static_cast<double>(kSinceStart.nsecsElapsed()) / 1e6, step);
  }
}
