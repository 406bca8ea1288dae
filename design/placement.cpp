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

// The shift that puts the nearest of the box's edges or centre (`start`,
// `start` + `size` / 2, `start` + `size`) onto the nearest of the block's
// lines (0, `extent` / 2, `extent`), if one is within SnapDistance; the
// line it snapped to in `guide`.
double SnapShift(double start, double size, double extent, std::optional<double> *guide) {
  const double edges[] = {start, start + size / 2, start + size};
  const double lines[] = {0, extent / 2, extent};
  double best = SnapDistance + 1;
  double shift = 0;
  for (double line : lines) {
    for (double edge : edges) {
      const double distance = std::fabs(line - edge);
      if (distance <= SnapDistance && distance < best) {
        best = distance;
        shift = line - edge;
        *guide = line;
      }
    }
  }
  return shift;
}

}  // namespace

Placement PlaceByDrag(const DragStart &start, const DragMove &move) {
  const double scale = move.scale > 0 && std::isfinite(move.scale) ? move.scale : 1;
  std::int64_t dx = WholePixels(move.dx / scale);
  std::int64_t dy = WholePixels(move.dy / scale);
  Placement placement;
  if (move.snap) {
    dx += WholePixels(SnapShift(start.box.left + static_cast<double>(dx), start.box.width, start.blockWidth,
                                &placement.guideX));
    dy += WholePixels(SnapShift(start.box.top + static_cast<double>(dy), start.box.height, start.blockHeight,
                                &placement.guideY));
  }
  placement.right = Clamped(start.right - dx);
  placement.top = Clamped(start.top + dy);
  // What the box actually moved once the margins are clamped.
  placement.offsetX = Clamped(static_cast<std::int64_t>(start.right) - placement.right);
  placement.offsetY = Clamped(static_cast<std::int64_t>(placement.top) - start.top);
  return placement;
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
