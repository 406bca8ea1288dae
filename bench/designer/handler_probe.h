#ifndef BENCH_DESIGNER_HANDLER_PROBE_H_
#define BENCH_DESIGNER_HANDLER_PROBE_H_

#include <QString>

// RunHandlerProbe()
//
// A child process: the designer window with `scenario`'s inputs ("default",
// "code16M", "hot10k" or "addr1M") set into its fields; times setting them,
// a key press with a repaint, and each command handler (preview until shown,
// both extractions, a colour pick), checking the file, the clipboard and the
// field against what the markup library builds.
int RunHandlerProbe(int &argc, char **argv, const QString &scenario, int rounds);

#endif  // BENCH_DESIGNER_HANDLER_PROBE_H_
