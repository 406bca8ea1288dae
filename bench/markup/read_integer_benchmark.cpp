#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "markup/read_integer.h"

static void BM_ReadInteger(benchmark::State &state) {
  static const char *const kTexts[] = {"35", " 200", "-2147483648", "$7FFFFFFF", "0x1f", "+950"};
  Check(markup::ReadInteger("$7FFFFFFF") == 2147483647, "hexadecimal maximum");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(markup::ReadInteger(kTexts[i++ % 6]));
  }
}
BENCHMARK(BM_ReadInteger);
