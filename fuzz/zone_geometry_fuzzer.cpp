// The hot-zone geometry and the box's size handles take what the preview
// page reports of a drag: any numbers, NaN and infinities included. Results
// must be whole numbers that keep a zone's size when it moves, keep a
// rectangle's corners in order and its size above the minimum, hold a zone
// within a known image it lies within, move one reaching outside by the
// drag alone, and snap only onto the image's edges and centre lines; a
// box's field stays between 1 and the largest int.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "design/box_size.h"
#include "design/zone_geometry.h"
#include "fuzz_check.h"

namespace {

template <typename T>
T Next(const std::uint8_t *&data, std::size_t &size) {
  T value{};
  const std::size_t count = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

struct Bounds {
  long long left, top, right, bottom;
};

Bounds BoundsOf(design::ZoneShape shape, const std::vector<int> &c) {
  if (shape == design::ZoneShape::Circle) {
    return {static_cast<long long>(c[0]) - c[2], static_cast<long long>(c[1]) - c[2],
            static_cast<long long>(c[0]) + c[2], static_cast<long long>(c[1]) + c[2]};
  }
  Bounds b{c[0], c[1], c[0], c[1]};
  for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
    b = {std::min<long long>(b.left, c[i]), std::min<long long>(b.top, c[i + 1]), std::max<long long>(b.right, c[i]),
         std::max<long long>(b.bottom, c[i + 1])};
  }
  return b;
}

void CheckGuide(const std::optional<double> &guide, double extent) {
  if (guide) FUZZ_CHECK(*guide == 0 || *guide == extent || *guide == extent / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const design::ZoneShape shape = static_cast<design::ZoneShape>(Next<std::uint8_t>(data, size) % 3);
  design::Zone zone{shape, {}};
  const std::size_t count = shape == design::ZoneShape::Rect ? 4 : shape == design::ZoneShape::Circle ? 3 : 6;
  // Whole numbers of a modest size, or any double.
  const bool anyNumbers = Next<std::uint8_t>(data, size) & 1;
  for (std::size_t i = 0; i < count; ++i) {
    zone.coords.push_back(anyNumbers ? Next<double>(data, size) : Next<std::int16_t>(data, size));
  }
  design::ImageBox image{static_cast<double>(Next<std::uint16_t>(data, size)),
                         static_cast<double>(Next<std::uint16_t>(data, size))};
  if (Next<std::uint8_t>(data, size) & 1) image = {Next<double>(data, size), Next<double>(data, size)};
  design::ZoneDrag drag{Next<double>(data, size), Next<double>(data, size), Next<double>(data, size),
                        static_cast<bool>(Next<std::uint8_t>(data, size) & 1)};
  const auto handle = static_cast<design::RectHandle>(Next<std::uint8_t>(data, size) % 8);
  const bool imageKnown = image.width >= design::MinZoneSize && image.height >= design::MinZoneSize &&
                          image.width < 1e6 && image.height < 1e6;

  const design::ZonePlacement moved = design::MoveZone(zone, image, drag);
  FUZZ_CHECK(moved.coords.size() == zone.coords.size());
  CheckGuide(moved.guideX, image.width);
  CheckGuide(moved.guideY, image.height);
  if (!drag.snap) FUZZ_CHECK(!moved.guideX && !moved.guideY);
  if (!anyNumbers && design::IsEditableZone(zone)) {
    // The same zone, whole, and moved as one.
    std::vector<int> before;
    for (double c : zone.coords) before.push_back(static_cast<int>(c));
    if (shape == design::ZoneShape::Rect) {
      before = {std::min(before[0], before[2]), std::min(before[1], before[3]), std::max(before[0], before[2]),
                std::max(before[1], before[3])};
    }
    const long long dx = static_cast<long long>(moved.coords[0]) - before[0];
    const long long dy = static_cast<long long>(moved.coords[1]) - before[1];
    for (std::size_t i = 0; i < before.size(); ++i) {
      const bool point = shape != design::ZoneShape::Circle || i < 2;
      FUZZ_CHECK(moved.coords[i] == before[i] + (point ? (i % 2 == 0 ? dx : dy) : 0));
    }
    const Bounds b = BoundsOf(shape, moved.coords);
    const Bounds was = BoundsOf(shape, before);
    const bool withinX = was.left >= 0 && was.right <= std::floor(image.width);
    const bool withinY = was.top >= 0 && was.bottom <= std::floor(image.height);
    if (imageKnown && withinX) FUZZ_CHECK(b.left >= 0 && b.right <= std::floor(image.width));
    if (imageKnown && withinY) FUZZ_CHECK(b.top >= 0 && b.bottom <= std::floor(image.height));
    // Reaching outside, the zone moves by the drag alone: no jump inside.
    const double scale = drag.scale > 0 && std::isfinite(drag.scale) ? drag.scale : 1;
    const auto movement = [&](double device) {
      const double css = device / scale;
      return std::isfinite(css) && std::fabs(css) < 1e6 ? std::optional<long long>(std::llround(css)) : std::nullopt;
    };
    if (imageKnown && !drag.snap && !withinX && movement(drag.dx)) FUZZ_CHECK(dx == *movement(drag.dx));
    if (imageKnown && !drag.snap && !withinY && movement(drag.dy)) FUZZ_CHECK(dy == *movement(drag.dy));
  }

  if (shape == design::ZoneShape::Rect && design::IsEditableZone(zone)) {
    const design::ZonePlacement resized = design::ResizeRect(zone, handle, image, drag);
    FUZZ_CHECK(resized.coords.size() == 4);
    // Corners in order, at least the minimum apart, unless the zone is
    // already beyond what an int can hold.
    if (!anyNumbers) {
      FUZZ_CHECK(static_cast<long long>(resized.coords[2]) - resized.coords[0] >=
                 std::min<long long>(design::MinZoneSize, std::llabs(static_cast<long long>(zone.coords[2]) -
                                                                     static_cast<long long>(zone.coords[0]))));
      FUZZ_CHECK(resized.coords[0] <= resized.coords[2] && resized.coords[1] <= resized.coords[3]);
    }
    CheckGuide(resized.guideX, image.width);
    CheckGuide(resized.guideY, image.height);
  }
  if (shape == design::ZoneShape::Circle && design::IsEditableZone(zone)) {
    const design::ZonePlacement resized = design::ResizeCircle(zone, image, drag);
    FUZZ_CHECK(resized.coords.size() == 3 && resized.coords[2] >= design::MinZoneSize / 2);
    if (!anyNumbers) FUZZ_CHECK(resized.coords[0] == zone.coords[0] && resized.coords[1] == zone.coords[1]);
  }

  const double x = Next<double>(data, size);
  const double y = Next<double>(data, size);
  const design::ZonePlacement drawn = design::DrawRect(x, y, image, drag);
  FUZZ_CHECK(drawn.coords.size() == 4);
  if (imageKnown && std::isfinite(x) && std::isfinite(y)) {
    FUZZ_CHECK(static_cast<long long>(drawn.coords[2]) - drawn.coords[0] >= design::MinZoneSize);
    FUZZ_CHECK(static_cast<long long>(drawn.coords[3]) - drawn.coords[1] >= design::MinZoneSize);
    FUZZ_CHECK(drawn.coords[0] >= 0 && drawn.coords[2] <= std::floor(image.width));
    FUZZ_CHECK(drawn.coords[1] >= 0 && drawn.coords[3] <= std::floor(image.height));
  }

  const auto box = static_cast<design::BoxHandle>(Next<std::uint8_t>(data, size) % 3);
  const int start = Next<int>(data, size);
  const int sized = design::SizeByHandle(box, start, drag.dx, drag.dy, drag.scale);
  FUZZ_CHECK(sized >= 1);
  // What the width took, 右边距 gives back, as far as an int holds it.
  const int right = Next<int>(data, size);
  const long long margin = design::RightMarginForSize(box, right, start, sized);
  const long long wanted = box == design::BoxHandle::BoxHeight ? right : static_cast<long long>(right) - sized + start;
  FUZZ_CHECK(margin == std::clamp<long long>(wanted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return 0;
}
