#ifndef BENCH_DESIGNER_DEAD_IMAGE_PROBE_H_
#define BENCH_DESIGNER_DEAD_IMAGE_PROBE_H_

// RunDeadImageProbe()
//
// A child process: the designer window with the live preview on. Times
// `rounds` changes to the custom code until the pane's frame shows them,
// for a block holding 500 images on a host that takes every connection and
// never answers, interleaved with the same change to the same block with a
// comment of the same length in place of the images.
int RunDeadImageProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_DEAD_IMAGE_PROBE_H_
