#ifndef BENCH_DESIGNER_LIVE_PROBE_H_
#define BENCH_DESIGNER_LIVE_PROBE_H_

// RunLiveProbe()
//
// A child process: the designer window with the live preview on, beside a
// bare browser view with the pane's settings. Times `rounds` keystrokes in a
// field until the pane has loaded the page that follows them, interleaved
// with the bare view loading the same page; then types into the memo holding
// a 1 MiB custom block at a brisk typing pace, with the live preview on and
// off, and reports the longest time the event loop stood still.
int RunLiveProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_LIVE_PROBE_H_
