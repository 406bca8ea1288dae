#include "design/zone.h"

#include <cmath>

namespace design {

bool IsEditableZone(const Zone &zone) {
  for (double number : zone.coords) {
    if (!std::isfinite(number)) return false;
  }
  const std::size_t count = zone.coords.size();
  switch (zone.shape) {
    case ZoneShape::Rect: return count == 4;
    case ZoneShape::Circle: return count == 3 && zone.coords[2] > 0;
    case ZoneShape::Poly: return count >= 6 && count % 2 == 0;
    case ZoneShape::Default: return false;
  }
  return false;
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
