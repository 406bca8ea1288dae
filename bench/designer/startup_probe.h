#ifndef BENCH_DESIGNER_STARTUP_PROBE_H_
#define BENCH_DESIGNER_STARTUP_PROBE_H_

#include <cstdint>

// RunStartupProbe()
//
// A child process: starts the designer window as the program does (`plain`
// false) or with its browser pane made before the first show (`plain` true,
// through the notice menu entry), and prints one RESULT line with the times
// from `spawnNs` (the driver's CLOCK_MONOTONIC at spawn) to the first frame
// and to the first key press handled, the number of times the window was
// mapped, and the process tree's PSS once the notice page shows.
int RunStartupProbe(int &argc, char **argv, bool plain, std::int64_t spawnNs, int settleMs);

#endif  // BENCH_DESIGNER_STARTUP_PROBE_H_
