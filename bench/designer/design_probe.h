#ifndef BENCH_DESIGNER_DESIGN_PROBE_H_
#define BENCH_DESIGNER_DESIGN_PROBE_H_

// RunDesignProbe()
//
// A child process: what keeping the design costs. Types into a 1 MiB custom
// block in a window with its crash journal and in one without, in turn, and
// reports the longest time the event loop stood still in each (the journal's
// writes included); times `rounds` journal writes of a 16 MiB block, the part
// on the window's thread apart; and measures how much 1,000 separate edits of
// a 1 MiB block add to the process, undoing them all afterwards as a check.
int RunDesignProbe(int &argc, char **argv, int rounds);

#endif  // BENCH_DESIGNER_DESIGN_PROBE_H_
