#include "design/zone_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace design {

namespace {

using Pixels = std::int64_t;

// Far beyond any image, near enough to zero that sums of a few never
// overflow.
constexpr double kFar = 1e15;

Pixels Whole(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<Pixels>(std::llround(std::clamp(value, -kFar, kFar)));
}

int ToInt(Pixels value) {
  return static_cast<int>(std::clamp<Pixels>(value, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

double CssPixels(double device, double scale) {
  return device / (scale > 0 && std::isfinite(scale) ? scale : 1);
}

// The image's extent along one axis when known: its size, and the last
// whole pixel a zone may reach.
struct Extent {
  bool known = false;
  double size = 0;
  Pixels last = 0;
};

Extent ExtentOf(double size) {
  if (!(size > 0 && size <= kFar)) return {};
  return {true, size, static_cast<Pixels>(std::floor(size))};
}

// The shift that holds [low, high] within the extent: to its start when
// larger than it.
Pixels HoldShift(Pixels low, Pixels high, const Extent &extent) {
  if (!extent.known) return 0;
  Pixels shift = 0;
  if (high > extent.last) shift = extent.last - high;
  if (low + shift < 0) shift = -low;
  return shift;
}

// Whether [low, high] lies within the extent. Only what lies within is
// held there: a zone reaching outside (coords written for the image at
// another size) follows the pointer alone rather than jump inside.
bool Within(Pixels low, Pixels high, const Extent &extent) {
  return extent.known && low >= 0 && high <= extent.last;
}

// One axis of a move: the zone's span [low, high] moved by `by`, snapped
// and held; the total shift.
Pixels MoveAxis(Pixels low, Pixels high, Pixels by, const Extent &extent, bool snap,
                std::optional<double> *guide) {
  Pixels shift = by;
  if (snap && extent.known) {
    shift += Whole(SnapShift(static_cast<double>(low + shift), static_cast<double>(high - low), extent.size, guide));
  }
  const Pixels hold = Within(low, high, extent) ? HoldShift(low + shift, high + shift, extent) : 0;
  if (hold != 0) guide->reset();
  // Far enough to leave an int's range: only as far as the zone stays whole.
  constexpr Pixels intLow = std::numeric_limits<int>::min();
  constexpr Pixels intHigh = std::numeric_limits<int>::max();
  return std::clamp(shift + hold, intLow - low, std::max(intLow - low, intHigh - high));
}

std::vector<Pixels> WholeCoords(const Zone &zone) {
  std::vector<Pixels> coords;
  for (double number : zone.coords) coords.push_back(Whole(number));
  return coords;
}

ZonePlacement Unchanged(const Zone &zone) {
  ZonePlacement placement;
  for (double number : zone.coords) placement.coords.push_back(ToInt(Whole(number)));
  return placement;
}

// The zone moved by (`dx`, `dy`) whole pixels, snapped and held.
ZonePlacement Shift(const Zone &zone, const ImageBox &image, Pixels dx, Pixels dy, bool snap) {
  if (!IsEditableZone(zone)) return Unchanged(zone);
  std::vector<Pixels> c = WholeCoords(zone);
  Pixels left = 0, top = 0, right = 0, bottom = 0;
  if (zone.shape == ZoneShape::Rect) {
    c = {std::min(c[0], c[2]), std::min(c[1], c[3]), std::max(c[0], c[2]), std::max(c[1], c[3])};
  }
  if (zone.shape == ZoneShape::Circle) {
    left = c[0] - c[2];
    right = c[0] + c[2];
    top = c[1] - c[2];
    bottom = c[1] + c[2];
  } else {
    left = right = c[0];
    top = bottom = c[1];
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
      left = std::min(left, c[i]);
      right = std::max(right, c[i]);
      top = std::min(top, c[i + 1]);
      bottom = std::max(bottom, c[i + 1]);
    }
  }
  ZonePlacement placement;
  const Pixels x = MoveAxis(left, right, dx, ExtentOf(image.width), snap, &placement.guideX);
  const Pixels y = MoveAxis(top, bottom, dy, ExtentOf(image.height), snap, &placement.guideY);
  const std::size_t points = zone.shape == ZoneShape::Circle ? 2 : c.size();
  for (std::size_t i = 0; i < c.size(); ++i) {
    placement.coords.push_back(ToInt(i < points ? c[i] + (i % 2 == 0 ? x : y) : c[i]));
  }
  return placement;
}

// A lone edge at `edge` moved by `by`, snapped onto the extent's edges and,
// with `hold`, held within it.
Pixels MoveEdge(Pixels edge, Pixels by, const Extent &extent, bool snap, bool hold,
                std::optional<double> *guide) {
  Pixels moved = edge + by;
  if (snap && extent.known) moved += Whole(SnapEdgeShift(static_cast<double>(moved), extent.size, guide));
  if (hold && extent.known) {
    const Pixels held = std::clamp<Pixels>(moved, 0, extent.last);
    if (held != moved) guide->reset();
    moved = held;
  }
  return moved;
}

}  // namespace

ZonePlacement MoveZone(const Zone &zone, const ImageBox &image, const ZoneDrag &drag) {
  return Shift(zone, image, Whole(CssPixels(drag.dx, drag.scale)), Whole(CssPixels(drag.dy, drag.scale)),
               drag.snap);
}

ZonePlacement NudgeZone(const Zone &zone, const ImageBox &image, int dx, int dy) {
  return Shift(zone, image, dx, dy, false);
}

ZonePlacement ResizeRect(const Zone &zone, RectHandle handle, const ImageBox &image, const ZoneDrag &drag) {
  if (zone.shape != ZoneShape::Rect || !IsEditableZone(zone)) return Unchanged(zone);
  const std::vector<Pixels> c = WholeCoords(zone);
  Pixels left = std::min(c[0], c[2]);
  Pixels top = std::min(c[1], c[3]);
  Pixels right = std::max(c[0], c[2]);
  Pixels bottom = std::max(c[1], c[3]);
  const Pixels dx = Whole(CssPixels(drag.dx, drag.scale));
  const Pixels dy = Whole(CssPixels(drag.dy, drag.scale));
  const Extent width = ExtentOf(image.width);
  const Extent height = ExtentOf(image.height);
  ZonePlacement placement;
  // An edge is held within the image when it starts there.
  const auto move = [&](Pixels edge, Pixels by, const Extent &extent, std::optional<double> *guide) {
    return MoveEdge(edge, by, extent, drag.snap, Within(edge, edge, extent), guide);
  };
  switch (handle) {
    case RectHandle::TopLeft:
    case RectHandle::Left:
    case RectHandle::BottomLeft:
      left = std::min(move(left, dx, width, &placement.guideX), right - MinZoneSize);
      break;
    case RectHandle::TopRight:
    case RectHandle::Right:
    case RectHandle::BottomRight:
      right = std::max(move(right, dx, width, &placement.guideX), left + MinZoneSize);
      break;
    default:
      break;
  }
  switch (handle) {
    case RectHandle::TopLeft:
    case RectHandle::Top:
    case RectHandle::TopRight:
      top = std::min(move(top, dy, height, &placement.guideY), bottom - MinZoneSize);
      break;
    case RectHandle::BottomLeft:
    case RectHandle::Bottom:
    case RectHandle::BottomRight:
      bottom = std::max(move(bottom, dy, height, &placement.guideY), top + MinZoneSize);
      break;
    default:
      break;
  }
  // A guide stays only where the edge still lies on it.
  if (placement.guideX && *placement.guideX != static_cast<double>(left) &&
      *placement.guideX != static_cast<double>(right)) {
    placement.guideX.reset();
  }
  if (placement.guideY && *placement.guideY != static_cast<double>(top) &&
      *placement.guideY != static_cast<double>(bottom)) {
    placement.guideY.reset();
  }
  placement.coords = {ToInt(left), ToInt(top), ToInt(right), ToInt(bottom)};
  return placement;
}

ZonePlacement ResizeCircle(const Zone &zone, const ImageBox &image, const ZoneDrag &drag) {
  if (zone.shape != ZoneShape::Circle || !IsEditableZone(zone)) return Unchanged(zone);
  const std::vector<Pixels> c = WholeCoords(zone);
  const Pixels x = c[0];
  const Pixels y = c[1];
  const double handleX = static_cast<double>(c[2] + Whole(CssPixels(drag.dx, drag.scale)));
  const double handleY = static_cast<double>(Whole(CssPixels(drag.dy, drag.scale)));
  Pixels radius = Whole(std::hypot(handleX, handleY));
  const Extent width = ExtentOf(image.width);
  const Extent height = ExtentOf(image.height);
  ZonePlacement placement;
  if (drag.snap) {
    // The radius that puts the circle's edge on each of the image's edges:
    // right, left, bottom, top.
    struct Touch {
      bool known;
      double radius;
      double line;
      bool vertical;
    } touches[] = {{width.known, width.size - static_cast<double>(x), width.size, true},
                   {width.known, static_cast<double>(x), 0, true},
                   {height.known, height.size - static_cast<double>(y), height.size, false},
                   {height.known, static_cast<double>(y), 0, false}};
    const Touch *nearest = nullptr;
    for (const Touch &touch : touches) {
      const double distance = std::fabs(touch.radius - static_cast<double>(radius));
      if (touch.known && distance <= SnapDistance &&
          (!nearest || distance < std::fabs(nearest->radius - static_cast<double>(radius)))) {
        nearest = &touch;
      }
    }
    if (nearest) {
      radius = Whole(nearest->radius);
      (nearest->vertical ? placement.guideX : placement.guideY) = nearest->line;
    }
  }
  Pixels largest = std::numeric_limits<Pixels>::max();
  if (Within(x - c[2], x + c[2], width)) largest = std::min({largest, x, width.last - x});
  if (Within(y - c[2], y + c[2], height)) largest = std::min({largest, y, height.last - y});
  if (radius > largest) {
    radius = largest;
    placement.guideX.reset();
    placement.guideY.reset();
  }
  radius = std::max<Pixels>(radius, MinZoneSize / 2);
  placement.coords = {ToInt(x), ToInt(y), ToInt(radius)};
  return placement;
}

ZonePlacement DrawRect(double x, double y, const ImageBox &image, const ZoneDrag &drag) {
  const Extent width = ExtentOf(image.width);
  const Extent height = ExtentOf(image.height);
  ZonePlacement placement;
  const Pixels dx = Whole(CssPixels(drag.dx, drag.scale));
  const Pixels dy = Whole(CssPixels(drag.dy, drag.scale));
  // The press, held within the image; the corner that follows the pointer.
  const Pixels pressX = width.known ? std::clamp<Pixels>(Whole(x), 0, width.last) : Whole(x);
  const Pixels pressY = height.known ? std::clamp<Pixels>(Whole(y), 0, height.last) : Whole(y);
  const Pixels cornerX = MoveEdge(Whole(x), dx, width, drag.snap, true, &placement.guideX);
  const Pixels cornerY = MoveEdge(Whole(y), dy, height, drag.snap, true, &placement.guideY);
  Pixels left = std::min(pressX, cornerX);
  Pixels right = std::max(pressX, cornerX);
  Pixels top = std::min(pressY, cornerY);
  Pixels bottom = std::max(pressY, cornerY);
  const auto grow = [](Pixels &low, Pixels &high, Pixels by, const Extent &extent, std::optional<double> *guide) {
    if (high - low >= MinZoneSize) return;
    if (by >= 0) {
      high = low + MinZoneSize;
    } else {
      low = high - MinZoneSize;
    }
    const Pixels hold = HoldShift(low, high, extent);
    low += hold;
    high += hold;
    guide->reset();
  };
  grow(left, right, dx, width, &placement.guideX);
  grow(top, bottom, dy, height, &placement.guideY);
  placement.coords = {ToInt(left), ToInt(top), ToInt(right), ToInt(bottom)};
  return placement;
}

}  // namespace design
