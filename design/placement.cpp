#include "design/placement.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "design/whole_number.h"

namespace design {

namespace {

int Clamped(std::int64_t value) {
  constexpr std::int64_t low = std::numeric_limits<int>::min();
  constexpr std::int64_t high = std::numeric_limits<int>::max();
  return static_cast<int>(value < low ? low : value > high ? high : value);
}

std::int64_t WholePixels(double value) {
  // Beyond the fields' range either way; clamped afterwards.
  constexpr double limit = 4e18;
  if (!std::isfinite(value)) {
    return 0;
  }
  return static_cast<std::int64_t>(std::llround(value < -limit ? -limit : value > limit ? limit : value));
}

}  // namespace

Placement PlaceByDrag(int right, int top, const Drag &drag) {
  const double scale = drag.scale > 0 && std::isfinite(drag.scale) ? drag.scale : 1;
  std::int64_t dx = WholePixels(drag.dx / scale);
  std::int64_t dy = WholePixels(drag.dy / scale);
  Placement placement;
  if (drag.snap) {
    dx += WholePixels(SnapShift(drag.box.left + static_cast<double>(dx), drag.box.width, drag.blockWidth,
                                &placement.guideX));
    dy += WholePixels(SnapShift(drag.box.top + static_cast<double>(dy), drag.box.height, drag.blockHeight,
                                &placement.guideY));
  }
  placement.right = Clamped(right - dx);
  placement.top = Clamped(top + dy);
  // What the box actually moved once the margins are clamped.
  placement.offsetX = Clamped(static_cast<std::int64_t>(right) - placement.right);
  placement.offsetY = Clamped(static_cast<std::int64_t>(placement.top) - top);
  return placement;
}

bool IsWholeDrag(const Drag &drag) {
  for (double value : {drag.dx, drag.dy, drag.box.left, drag.box.top, drag.box.width, drag.box.height,
                       drag.blockWidth, drag.blockHeight}) {
    if (!WholeInt(value)) {
      return false;
    }
  }
  return true;
}

Placement PlaceByNudge(int right, int top, int dx, int dy) {
  Placement placement;
  placement.right = Clamped(static_cast<std::int64_t>(right) - dx);
  placement.top = Clamped(static_cast<std::int64_t>(top) + dy);
  placement.offsetX = Clamped(static_cast<std::int64_t>(right) - placement.right);
  placement.offsetY = Clamped(static_cast<std::int64_t>(placement.top) - top);
  return placement;
}

}  // namespace design
