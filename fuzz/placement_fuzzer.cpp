// PlaceByDrag() and PlaceByNudge() take what the preview page reports of a
// drag: any numbers a page could send, NaN and infinities included. The
// margins must stay whole numbers within the fields' range, the offsets must
// say how far they moved, without snapping there are no guides, and a guide
// has the box's edge on the block's edge or its centre on the centre line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// A guide on the block's edge has one of the box's edges on it, a guide on
// its centre line the box's centre, to the whole pixel the margins are
// rounded to; checked for drags in whole pixels, the only ones the window
// takes (a box at 2.4999999999999996 rounds either way), where the numbers
// are small enough to be exact and the margin far from the ends of its
// range.
void CheckSnappedOnto(double guide, double start, double size, double extent, int margin) {
  const double limit = 1e6;
  if (!(std::fabs(start) < limit && std::fabs(size) < limit && std::fabs(extent) < limit) ||
      std::abs(static_cast<std::int64_t>(margin)) > 1000000000) {
    return;
  }
  const bool onEdge = std::fabs(start - guide) <= 0.5 || std::fabs(start + size - guide) <= 0.5;
  const bool onCentre = std::fabs(start + size / 2 - guide) <= 0.5;
  if (guide == extent / 2 && guide != 0 && guide != extent) {
    FUZZ_CHECK(onCentre);
  } else if (guide != extent / 2) {
    FUZZ_CHECK(onEdge);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const int right = Next<int>(data, size);
  const int top = Next<int>(data, size);
  design::Drag move;
  move.box.left = Next<double>(data, size);
  move.box.top = Next<double>(data, size);
  move.box.width = Next<double>(data, size);
  move.box.height = Next<double>(data, size);
  move.blockWidth = Next<double>(data, size);
  move.blockHeight = Next<double>(data, size);
  move.dx = Next<double>(data, size);
  move.dy = Next<double>(data, size);
  move.scale = Next<double>(data, size);
  move.snap = Next<std::uint8_t>(data, size) & 1;

  const design::Placement placement = design::PlaceByDrag(right, top, move);
  CheckOffsets(placement, right, top);
  if (!move.snap) {
    FUZZ_CHECK(!placement.guideX && !placement.guideY);
    // Without snapping, a movement that stays in range moves by itself,
    // rounded to whole CSS pixels.
    const double scale = move.scale > 0 && std::isfinite(move.scale) ? move.scale : 1;
    const double dx = move.dx / scale;
    if (std::isfinite(dx) && std::fabs(dx) < 1e9) {
      const std::int64_t expected = static_cast<std::int64_t>(right) - std::llround(dx);
      if (expected >= std::numeric_limits<int>::min() && expected <= std::numeric_limits<int>::max()) {
        FUZZ_CHECK(placement.right == expected);
      }
    }
  }
  if (placement.guideX) {
    FUZZ_CHECK(*placement.guideX == 0 || *placement.guideX == move.blockWidth ||
               *placement.guideX == move.blockWidth / 2);
  }
  if (design::IsWholeDrag(move)) {
    if (placement.guideX) {
      CheckSnappedOnto(*placement.guideX, move.box.left + placement.offsetX, move.box.width, move.blockWidth, right);
    }
    if (placement.guideY) {
      CheckSnappedOnto(*placement.guideY, move.box.top + placement.offsetY, move.box.height, move.blockHeight, top);
    }
  }

  const int dx = Next<int>(data, size);
  const int dy = Next<int>(data, size);
  CheckOffsets(design::PlaceByNudge(right, top, dx, dy), right, top);
  return 0;
}
