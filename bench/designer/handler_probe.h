#ifndef BENCH_WINDOW_COMMAND_PROBE_H_
#define BENCH_WINDOW_COMMAND_PROBE_H_

#include <QString>

// RunPreviewProbe()
//
// A child process: the designer window with its engine started, beside a
// bare browser view with the same settings. Times `rounds` previews (click
// on the preview button until the pane has loaded the page) interleaved with
// the bare view loading the same file, after one checked warm-up of each.
int RunPreviewProbe(int &argc, char **argv, int rounds);

// RunHandlerProbe()
//
// A child process: the designer window with `scenario`'s inputs ("default",
// "code16M", "hot10k" or "addr1M") set into its fields; times setting them,
// a key press with a repaint, and each command handler (preview until shown,
// both extractions, a colour pick), checking the file, the clipboard and the
// field against what the markup library builds.
int RunHandlerProbe(int &argc, char **argv, const QString &scenario, int rounds);

#endif  // BENCH_WINDOW_COMMAND_PROBE_H_
