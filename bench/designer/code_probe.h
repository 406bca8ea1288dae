#ifndef BENCH_DESIGNER_CODE_PROBE_H_
#define BENCH_DESIGNER_CODE_PROBE_H_

// RunCodeProbe()
//
// A child process: what the custom code's view costs, in two windows alike
// but for the code view, one of them with the plain memo (no colours,
// gutter or marks). In turn, `rounds` times each: typing 80 characters
// 60 ms apart into a 1 MiB block, inside one of its tags, and the longest
// time the event loop stood still; an 8 MiB block set into the memo until
// the memo's frame with it is out. Then in the code view alone: replacing
// every place of a word in a 1 MiB block, and each mechanical fix applied
// to a 1 MiB block, from the call until the memo holds the result.
int RunCodeProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_CODE_PROBE_H_
