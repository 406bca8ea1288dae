#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "markup/commands.h"
#include "markup/line_list.h"
#include "markup/preview_page.h"

namespace {

markup::TSearchBoxSettings LargeCustomBlock(benchmark::State &state) {
  markup::TSearchBoxSettings settings;
  settings.mmozidingyi = MixedBreakCustomCode(static_cast<std::size_t>(state.range(0)) << 20);
  return settings;
}

}  // namespace

static void BM_BuildPreviewPage(benchmark::State &state) {
  const markup::TSearchBoxSettings settings = LargeCustomBlock(state);
  const markup::Placement placement = markup::ComputePlacement(settings);
  const std::string page = markup::BuildPreviewPage(settings, placement);
  Check(page.find(settings.mmozidingyi) != std::string::npos, "custom code kept whole");

  for (auto _ : state) {
    benchmark::DoNotOptimize(markup::BuildPreviewPage(settings, placement));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_BuildPreviewPage)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

// What the preview command writes to its file: the page through a line list.
static void BM_PreviewFileBytes(benchmark::State &state) {
  const markup::PreviewStart start = markup::StartPreview(LargeCustomBlock(state));
  const std::string page = markup::BuildPreviewPage(start.settings, start.placement);
  const std::string file = markup::FinishPreview(start);
  Check(file == markup::JoinLines(markup::SplitLines(page)), "one-pass line list agrees");

  for (auto _ : state) {
    benchmark::DoNotOptimize(markup::FinishPreview(start));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_PreviewFileBytes)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
