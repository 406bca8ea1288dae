#ifndef BENCH_DESIGNER_LIVE_PROBE_H_
#define BENCH_DESIGNER_LIVE_PROBE_H_

// RunLiveProbe()
//
// A child process: the designer window with the live preview on, beside a
// bare browser view with the pane's settings showing the same page. With a
// 2 KB and then a 1 MiB custom block, times `rounds` keystrokes in the
// hot-word field until the pane's frame shows them, interleaved with the
// bare view changing one hot word by script until its frame does; then
// types into the memo holding the 1 MiB custom block at a brisk typing
// pace, with the live preview on and off, and reports the longest time the
// event loop stood still.
int RunLiveProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_LIVE_PROBE_H_
