#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

// The physical limit for the large-output benchmarks: copying the same number
// of bytes once, into a fresh buffer as they do.
static void BM_Memcpy(benchmark::State &state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string source(bytes, 'x');
  for (auto _ : state) {
    std::unique_ptr<char[]> target(new char[bytes]);
    std::memcpy(target.get(), source.data(), bytes);
    benchmark::DoNotOptimize(target.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
