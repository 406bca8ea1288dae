#ifndef MARKUP_PLACEMENT_H_
#define MARKUP_PLACEMENT_H_

#include <cstdint>

#include "markup/settings.h"

namespace markup {

// Placement
//
// Where the search box sits over the custom block: the box's width, how far
// it is moved up (written after a fixed minus sign) and its right offset.
struct Placement {
  std::int32_t BoxWidth = 0;
  std::int32_t BoxTop = 0;
  std::int32_t BoxRight = 0;
};

// ComputePlacement()
//
// Reads the seven number fields in this order: keyword input width, button
// width, border width, background image width, custom block height, top
// margin, right margin; the first that is not a number throws MarkupError.
// Arithmetic wraps in 32 bits.
//
//   BoxWidth = edtwenbenkuan + edtanniukuan + 4 * cbbxiankuan + edtwenbentukuan
//   BoxTop   = edtzidingyigao - edtdingbianju + 5
//   BoxRight = edtyoubianju - edtwenbentukuan - 2 * cbbxiankuan
//
// Example: the defaults give {275, 155, 0}.
Placement ComputePlacement(const TSearchBoxSettings &settings);

}  // namespace markup

#endif  // MARKUP_PLACEMENT_H_
