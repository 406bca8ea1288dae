#include "design/zone.h"

#include <algorithm>
#include <cmath>

#include "design/tag_scanner.h"

namespace design {

ZoneShape ZoneShapeOf(std::string_view value) {
  if (SameName(value, "circle") || SameName(value, "circ")) return ZoneShape::Circle;
  if (SameName(value, "poly") || SameName(value, "polygon")) return ZoneShape::Poly;
  if (SameName(value, "default")) return ZoneShape::Default;
  return ZoneShape::Rect;
}

bool CoordsFit(ZoneShape shape, std::size_t count) {
  switch (shape) {
    case ZoneShape::Rect: return count == 4;
    case ZoneShape::Circle: return count == 3;
    case ZoneShape::Poly: return count >= 6 && count % 2 == 0;
    case ZoneShape::Default: return true;
  }
  return true;
}

ZoneBounds BoundsOf(const Zone &zone) {
  const std::vector<double> &coords = zone.coords;
  if (zone.shape == ZoneShape::Circle && coords.size() >= 3) {
    return {coords[0] - coords[2], coords[1] - coords[2], coords[0] + coords[2], coords[1] + coords[2]};
  }
  if (coords.size() < 2) return {};
  ZoneBounds bounds{coords[0], coords[1], coords[0], coords[1]};
  for (std::size_t at = 0; at + 1 < coords.size(); at += 2) {
    bounds.left = std::min(bounds.left, coords[at]);
    bounds.right = std::max(bounds.right, coords[at]);
    bounds.top = std::min(bounds.top, coords[at + 1]);
    bounds.bottom = std::max(bounds.bottom, coords[at + 1]);
  }
  return bounds;
}

bool IsEditableZone(const Zone &zone) {
  for (double number : zone.coords) {
    if (!std::isfinite(number)) return false;
  }
  if (zone.shape == ZoneShape::Default || !CoordsFit(zone.shape, zone.coords.size())) return false;
  return zone.shape != ZoneShape::Circle || zone.coords[2] > 0;
}

std::string FormatCoords(const std::vector<int> &coords) {
  std::string text;
  for (std::size_t i = 0; i < coords.size(); ++i) {
    if (i != 0) text += ',';
    text += std::to_string(coords[i]);
  }
  return text;
}

}  // namespace design
