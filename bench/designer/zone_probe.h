#ifndef BENCH_DESIGNER_ZONE_PROBE_H_
#define BENCH_DESIGNER_ZONE_PROBE_H_

// RunZoneProbe()
//
// A child process: the designer window after one preview of a block of
// sliced banners, beside a bare browser view showing the same page whose own
// script moves an outline over the first zone on the mouse moves. Drags the
// pane's first hot zone by mouse events on the view and times `rounds`
// pointer moves until the pane's frame shows the zone moved, interleaved
// with the same moves in the bare view until its frame does; then, with a
// 2 KB and with a 1 MiB block, `rounds` drags of the zone from the release
// until the memo holding the block has changed, each checked against the
// movement.
int RunZoneProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_ZONE_PROBE_H_
