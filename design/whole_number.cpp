#include "design/whole_number.h"

#include <cmath>
#include <limits>

namespace design {

std::optional<int> WholeInt(double value) {
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
      value != std::trunc(value)) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace design
