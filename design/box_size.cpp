#include "design/box_size.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace design {

std::string markup::TSearchBoxSettings::*BoxHandleField(BoxHandle handle) {
  switch (handle) {
    case BoxHandle::KeywordWidth: return &markup::TSearchBoxSettings::edtwenbenkuan;
    case BoxHandle::ButtonWidth: return &markup::TSearchBoxSettings::edtanniukuan;
    case BoxHandle::BoxHeight: return &markup::TSearchBoxSettings::edtgaodu;
  }
  return &markup::TSearchBoxSettings::edtgaodu;
}

int SizeByHandle(BoxHandle handle, int start, double dx, double dy, double scale) {
  const double device = handle == BoxHandle::BoxHeight ? dy : dx;
  const double css = device / (scale > 0 && std::isfinite(scale) ? scale : 1);
  constexpr double high = std::numeric_limits<int>::max();
  // Anything beyond the range either way ends at its ends once clamped.
  const double movement = std::isfinite(css) ? std::clamp(std::round(css), -2 * high, 2 * high) : 0;
  const double size = static_cast<double>(start) + movement;
  return static_cast<int>(std::clamp(size, 1.0, high));
}

int RightMarginForSize(BoxHandle handle, int right, int start, int size) {
  if (handle == BoxHandle::BoxHeight) return right;
  const std::int64_t margin = static_cast<std::int64_t>(right) - (static_cast<std::int64_t>(size) - start);
  return static_cast<int>(std::clamp<std::int64_t>(margin, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace design
