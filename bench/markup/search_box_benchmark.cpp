#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "markup/search_box.h"

static void BM_BuildSearchBoxCode(benchmark::State &state) {
  markup::TSearchBoxSettings settings;
  const auto count = static_cast<std::size_t>(state.range(0));
  settings.edtreci = HotWords(count);
  const std::string code = markup::BuildSearchBoxCode(settings);
  std::size_t links = 0;
  for (std::size_t at = code.find("<a "); at != std::string::npos; at = code.find("<a ", at + 1)) {
    ++links;
  }
  Check(links == count, "one link per hot word");

  for (auto _ : state) {
    benchmark::DoNotOptimize(markup::BuildSearchBoxCode(settings));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}
BENCHMARK(BM_BuildSearchBoxCode)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
