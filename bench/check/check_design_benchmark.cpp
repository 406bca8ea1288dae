#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/check.h"
#include "markup/settings.h"

namespace {

void Check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark output check failed: %s\n", what);
    std::exit(1);
  }
}

// A banner as a slicing tool writes it, about 2 KB: a 950 x 500 image whose
// map links twelve areas (rectangles, a circle, polygons) to the shop's
// pages, in a table cell, with Chinese text around it.
std::string SlicedBanner(int index) {
  const std::string map = "Map" + std::to_string(index);
  std::string block = "<table width=\"950\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n<td>";
  block += "<img src=\"https://img.alicdn.com/imgextra/i1/qorvex360/banner_" + std::to_string(index) +
           ".jpg\" width=\"950\" height=\"500\" border=\"0\" usemap=\"#" + map + "\" alt=\"新品上市 全场包邮\"></td>\r\n";
  block += "</tr>\r\n</table>\r\n<map name=\"" + map + "\">\r\n";
  for (int area = 0; area < 10; ++area) {
    const int left = (area % 5) * 190;
    const int top = (area / 5) * 250;
    block += "  <area shape=\"rect\" coords=\"" + std::to_string(left) + "," + std::to_string(top) + "," +
             std::to_string(left + 180) + "," + std::to_string(top + 240) +
             "\" href=\"https://qorvex360.taobao.com/category-" + std::to_string(index * 100 + area) +
             ".htm\" target=\"_blank\" alt=\"分类 " + std::to_string(area) + "\">\r\n";
  }
  block += "  <area shape=\"circle\" coords=\"475,250,60\" href=\"https://qorvex360.taobao.com/\" alt=\"首页\">\r\n";
  block += "  <area shape=\"poly\" coords=\"0,0,120,0,0,120\" href=\"https://qorvex360.taobao.com/new.htm\" alt=\"新品\">\r\n";
  block += "</map>\r\n<p style=\"color:#666;font-size:12px\">满 200 减 20，收藏店铺送 5 元优惠券。</p>\r\n";
  return block;
}

markup::TSearchBoxSettings SecureWith(std::string block) {
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = "https://qorvex360.taobao.com";
  settings.Nbaoliuhttps = true;
  settings.mmozidingyi = std::move(block);
  // The box under the banner's image, clear of its zones.
  settings.edtzidingyigao = "600";
  settings.edtdingbianju = "540";
  return settings;
}

void BM_CheckDesign_Defaults(benchmark::State &state) {
  const markup::TSearchBoxSettings settings;
  const std::vector<check::Problem> problems = check::CheckDesign(settings);
  Check(problems.size() == 1 && problems[0].code == "insecure-form", "the defaults give the insecure form only");
  for (auto _ : state) benchmark::DoNotOptimize(check::CheckDesign(settings));
}
BENCHMARK(BM_CheckDesign_Defaults)->Unit(benchmark::kMicrosecond);

void BM_CheckDesign_SlicedBanner(benchmark::State &state) {
  const markup::TSearchBoxSettings settings = SecureWith(SlicedBanner(1));
  Check(settings.mmozidingyi.size() > 1800 && settings.mmozidingyi.size() < 2600, "a banner of about 2 KB");
  Check(check::CheckDesign(settings).empty(), "a correct banner has no problem");
  // One broken link: the map renamed, as sellers do.
  markup::TSearchBoxSettings broken = settings;
  broken.mmozidingyi.replace(broken.mmozidingyi.find("name=\"Map1\""), 11, "name=\"Map2\"");
  Check(check::CheckDesign(broken).size() == 2, "a renamed map gives map-missing and map-unused");
  for (auto _ : state) benchmark::DoNotOptimize(check::CheckDesign(settings));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * settings.mmozidingyi.size()));
}
BENCHMARK(BM_CheckDesign_SlicedBanner)->Unit(benchmark::kMicrosecond);

// A MiB of banners, the largest block a seller realistically pastes; with a
// local image in every tenth, so that problems are found and placed too.
void BM_CheckDesign_OneMiB(benchmark::State &state) {
  std::string block;
  int banners = 0;
  while (block.size() < (1u << 20)) {
    std::string banner = SlicedBanner(banners);
    if (banners % 10 == 0) banner.replace(banner.find("https://img.alicdn.com/imgextra/i1/qorvex360/"), 45, "images/");
    block += banner;
    ++banners;
  }
  const markup::TSearchBoxSettings settings = SecureWith(block);
  const std::vector<check::Problem> problems = check::CheckDesign(settings);
  Check(static_cast<int>(problems.size()) == (banners + 9) / 10, "one local image in every tenth banner");
  Check(problems.back().code == "local-file" && problems.back().line > 1, "problems placed in the block");
  for (auto _ : state) benchmark::DoNotOptimize(check::CheckDesign(settings));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * settings.mmozidingyi.size()));
}
BENCHMARK(BM_CheckDesign_OneMiB)->Unit(benchmark::kMillisecond);

}  // namespace
