#ifndef BENCH_DESIGNER_PREVIEW_PROBE_H_
#define BENCH_DESIGNER_PREVIEW_PROBE_H_

// RunPreviewProbe()
//
// A child process: the designer window with its engine started, beside a
// bare browser view with the same settings. Times `rounds` previews (click
// on the preview button until the pane has loaded the page) interleaved with
// the bare view loading the same file, after one checked warm-up of each.
int RunPreviewProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_PREVIEW_PROBE_H_
