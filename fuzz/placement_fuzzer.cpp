// PlaceByDrag() and PlaceByNudge() take what the preview page reports of a
// drag: any numbers a page could send, NaN and infinities included. The
// margins must stay whole numbers within the fields' range, the offsets must
// say how far they moved, and without snapping there are no guides.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "design/placement.h"
#include "fuzz_check.h"

namespace {

// Reads the next value of type T from the input, zero once it runs out.
template <typename T>
T Next(const std::uint8_t *&data, std::size_t &size) {
  T value{};
  const std::size_t count = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

// How far the margins moved, as far as an int can tell it.
std::int64_t ToIntRange(std::int64_t value) {
  constexpr std::int64_t low = std::numeric_limits<int>::min();
  constexpr std::int64_t high = std::numeric_limits<int>::max();
  return value < low ? low : value > high ? high : value;
}

void CheckOffsets(const design::Placement &placement, int right, int top) {
  FUZZ_CHECK(placement.offsetX == ToIntRange(static_cast<std::int64_t>(right) - placement.right));
  FUZZ_CHECK(placement.offsetY == ToIntRange(static_cast<std::int64_t>(placement.top) - top));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  design::DragStart start;
  start.right = Next<int>(data, size);
  start.top = Next<int>(data, size);
  start.box.left = Next<double>(data, size);
  start.box.top = Next<double>(data, size);
  start.box.width = Next<double>(data, size);
  start.box.height = Next<double>(data, size);
  start.blockWidth = Next<double>(data, size);
  start.blockHeight = Next<double>(data, size);
  design::DragMove move;
  move.dx = Next<double>(data, size);
  move.dy = Next<double>(data, size);
  move.scale = Next<double>(data, size);
  move.snap = Next<std::uint8_t>(data, size) & 1;

  const design::Placement placement = design::PlaceByDrag(start, move);
  CheckOffsets(placement, start.right, start.top);
  if (!move.snap) {
    FUZZ_CHECK(!placement.guideX && !placement.guideY);
    // Without snapping, a movement that stays in range moves by itself,
    // rounded to whole CSS pixels.
    const double scale = move.scale > 0 && std::isfinite(move.scale) ? move.scale : 1;
    const double dx = move.dx / scale;
    if (std::isfinite(dx) && std::fabs(dx) < 1e9) {
      const std::int64_t expected = static_cast<std::int64_t>(start.right) - std::llround(dx);
      if (expected >= std::numeric_limits<int>::min() && expected <= std::numeric_limits<int>::max()) {
        FUZZ_CHECK(placement.right == expected);
      }
    }
  }
  if (placement.guideX) {
    FUZZ_CHECK(*placement.guideX == 0 || *placement.guideX == start.blockWidth ||
               *placement.guideX == start.blockWidth / 2);
  }

  const int dx = Next<int>(data, size);
  const int dy = Next<int>(data, size);
  CheckOffsets(design::PlaceByNudge(start.right, start.top, dx, dy), start.right, start.top);
  return 0;
}
