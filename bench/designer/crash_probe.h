#ifndef BENCH_DESIGNER_CRASH_PROBE_H_
#define BENCH_DESIGNER_CRASH_PROBE_H_

// RunJournalLeaver()
//
// Leaves a crash journal in the home it is given, as a window that did not
// close leaves one: starts the window as the program does (journal
// included, no web engine), changes a field, waits until the journal holds
// the change and kills itself. Exits with status 3 when the journal is not
// written within ten seconds.
[[noreturn]] void RunJournalLeaver(int argc, char **argv);

#endif  // BENCH_DESIGNER_CRASH_PROBE_H_
