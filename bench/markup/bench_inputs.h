#ifndef BENCH_BENCH_INPUTS_H_
#define BENCH_BENCH_INPUTS_H_

#include <cstddef>
#include <string>

// Realistic large inputs shared by the benchmarks.

// `count` hot words of a few Latin and Chinese names, separated by "|".
std::string HotWords(std::size_t count);

// About `bytes` of HTML lines whose breaks cycle through CR LF, a lone LF and
// a lone CR.
std::string MixedBreakCustomCode(std::size_t bytes);

// Stops the benchmark run with a message when `ok` is false.
void Check(bool ok, const char *what);

#endif  // BENCH_BENCH_INPUTS_H_
