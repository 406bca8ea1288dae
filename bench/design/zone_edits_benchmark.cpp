#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "design/image_maps.h"
#include "design/zone_edits.h"
#include "design/zone_geometry.h"

// What the window computes at the release of a hot zone's drag, from the
// block's text: the maps, the checked area or image, the new coordinates,
// the changes and where they fall in the memo. Checked once, then timed.

namespace {

void Check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark check failed: %s\n", what);
    std::exit(1);
  }
}

// One banner cut into zones by an image tool, as sellers paste it: about
// 2 KB.
std::string SlicedBanner(int number) {
  const std::string name = "Map" + std::to_string(number);
  std::string block = "<div style=\"width:950px;height:150px\">\r\n  <img src=\"https://img.alicdn.com/imgextra/i1/"
                      "qorvex360/banner_" + std::to_string(number) + ".jpg\" width=\"950\" height=\"150\" usemap=\"#" +
                      name + "\" border=\"0\">\r\n  <map name=\"" + name + "\" id=\"" + name + "\">\r\n";
  for (int i = 0; block.size() < 1900; ++i) {
    block += "    <area shape=\"rect\" coords=\"" + std::to_string(i * 60) + ",0," + std::to_string(i * 60 + 55) +
             ",150\" href=\"http://qorvex360.taobao.com/category-" + std::to_string(i) +
             ".htm\" target=\"_blank\" title=\"分类" + std::to_string(i) + "\">\r\n";
  }
  return block + "  </map>\r\n</div>\r\n";
}

// Banners until the block holds `bytes`.
std::string Banners(std::size_t bytes) {
  std::string block;
  for (int number = 0; block.size() < bytes; ++number) block += SlicedBanner(number);
  return block;
}

const design::ImageBox kImage{950, 150};

struct Release {
  std::vector<design::TextChange> changes;
  std::size_t position = 0;  // of the first change in the memo
};

// The zone dragged 30 px right and 10 px down (it fills the height: held).
Release MoveLastZone(const std::string &block, std::size_t index, const std::vector<double> &shown) {
  const design::ImageMaps maps = design::FindImageMaps(block);
  const design::Area *area = design::FindArea(maps, index, shown);
  Check(area && area->editable, "the zone found and editable");
  const design::ZonePlacement placement = design::MoveZone(area->zone, kImage, {30, 10, 1, true});
  Release release{design::SetAreaCoords(*area, placement.coords), 0};
  release.position = design::DocumentPosition(block, release.changes.at(0).offset);
  return release;
}

// A zone drawn on the last banner and given a link.
Release AddToLastImage(const std::string &block, std::size_t index, std::size_t count) {
  const design::ImageMaps maps = design::FindImageMaps(block);
  const design::Image *image = design::FindImage(maps, index, count);
  Check(image != nullptr, "the image found");
  const design::ZonePlacement placement = design::DrawRect(400, 40, kImage, {80, 60, 1, true});
  const std::optional<design::AddedArea> added =
      design::AddArea(block, maps, *image, {placement.coords, "http://qorvex360.taobao.com/new.htm", "新品"});
  Check(added.has_value(), "the area added");
  Release release{added->changes, 0};
  release.position = design::DocumentPosition(block, release.changes.at(0).offset);
  return release;
}

std::string BlockOf(const benchmark::State &state) {
  return state.range(0) == 0 ? SlicedBanner(0) : Banners(static_cast<std::size_t>(state.range(0)) << 20);
}

}  // namespace

static void BM_FindImageMaps(benchmark::State &state) {
  const std::string block = BlockOf(state);
  const design::ImageMaps maps = design::FindImageMaps(block);
  Check(!maps.images.empty() && maps.images.back().map && !maps.areas.empty(), "every banner's map found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(design::FindImageMaps(block));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_FindImageMaps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_MoveZoneAtRelease(benchmark::State &state) {
  const std::string block = BlockOf(state);
  const design::ImageMaps maps = design::FindImageMaps(block);
  const design::Area &target = maps.areas.at(maps.maps.back().areas.front());
  const Release release = MoveLastZone(block, target.index, target.zone.coords);
  const design::ImageMaps after = design::FindImageMaps(design::ApplyChanges(block, release.changes));
  Check(after.areas.at(target.index).zone.coords == std::vector<double>{30, 0, 85, 150}, "the zone moved, held in the image");
  for (auto _ : state) {
    benchmark::DoNotOptimize(MoveLastZone(block, target.index, target.zone.coords));
  }
}
BENCHMARK(BM_MoveZoneAtRelease)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_AddZoneAtRelease(benchmark::State &state) {
  const std::string block = BlockOf(state);
  const design::ImageMaps maps = design::FindImageMaps(block);
  const std::size_t image = maps.images.size() - 1;
  const Release release = AddToLastImage(block, image, maps.images.size());
  const design::ImageMaps after = design::FindImageMaps(design::ApplyChanges(block, release.changes));
  Check(after.areas.size() == maps.areas.size() + 1 &&
            after.maps.back().areas.size() == maps.maps.back().areas.size() + 1,
        "one zone added to the last banner's map");
  for (auto _ : state) {
    benchmark::DoNotOptimize(AddToLastImage(block, image, maps.images.size()));
  }
}
BENCHMARK(BM_AddZoneAtRelease)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
