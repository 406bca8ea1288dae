#ifndef BENCH_DESIGNER_HOME_FILLER_H_
#define BENCH_DESIGNER_HOME_FILLER_H_

// RunHomeFiller()
//
// Fills the home it is given as a seller's after months of use, for a
// start-up to be timed in it: `--kept N` designs kept unsaved, each a
// design of the default size with its own shop, and `--recent N` design
// files listed as the recent designs, newest first. Exits with status 0
// once written, 3 when it could not write them.
int RunHomeFiller(int argc, char **argv);

#endif  // BENCH_DESIGNER_HOME_FILLER_H_
