#ifndef BENCH_DESIGNER_DRAG_PROBE_H_
#define BENCH_DESIGNER_DRAG_PROBE_H_

// RunDragProbe()
//
// A child process: the designer window after one preview, beside a bare
// browser view showing the same page whose own script moves the box on the
// mouse moves. Drags the pane's box by mouse events on the view and times
// `rounds` pointer moves until the pane's frame shows the box moved,
// interleaved with the same moves in the bare view until its frame does;
// then `rounds` drags from the release until both margin fields are written.
int RunDragProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_DRAG_PROBE_H_
