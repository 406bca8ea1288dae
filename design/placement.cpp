#include "design/placement.h"

#include <cmath>
#include <cstdint>
#include <limits>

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

// The shift that puts the box's nearest edge (`start` or `start` + `size`)
// onto the nearest of the block's edges (0 or `extent`), or the box's centre
// onto the block's centre line, whichever is nearest within SnapDistance;
// the line it snapped to in `guide`. The centre line never catches an edge:
// a box whose edge sat on it would look centred and be off by half its size.
double SnapShift(double start, double size, double extent, std::optional<double> *guide) {
  const struct {
    double line;
    double at;
  } pairs[] = {{0, start}, {0, start + size}, {extent, start}, {extent, start + size}, {extent / 2, start + size / 2}};
  double best = SnapDistance + 1;
  double shift = 0;
  for (const auto &pair : pairs) {
    const double distance = std::fabs(pair.line - pair.at);
    if (distance <= SnapDistance && distance < best) {
      best = distance;
      shift = pair.line - pair.at;
      *guide = pair.line;
    }
  }
  return shift;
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
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
        value != std::trunc(value)) {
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
