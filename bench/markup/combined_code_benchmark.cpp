#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "markup/preview_page.h"
#include "markup/search_box.h"

static void BM_BuildCombinedCode(benchmark::State &state) {
  markup::TSearchBoxSettings settings;
  settings.mmozidingyi = MixedBreakCustomCode(static_cast<std::size_t>(state.range(0)) << 20);
  const markup::Placement placement = markup::ComputePlacement(settings);
  const std::string held = markup::BuildSearchBoxCode(settings);
  const std::string code = markup::BuildCombinedCode(settings, placement, held);
  Check(code.size() > settings.mmozidingyi.size() + held.size(), "custom code and held code kept");
  Check(code.compare(code.size() - held.size() - 12, held.size(), held) == 0, "held code at the end");

  for (auto _ : state) {
    benchmark::DoNotOptimize(markup::BuildCombinedCode(settings, placement, held));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}
BENCHMARK(BM_BuildCombinedCode)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
