#ifndef DESIGN_BOX_SIZE_H_
#define DESIGN_BOX_SIZE_H_

#include <string>

#include "markup/settings.h"

namespace design {

// BoxHandle, BoxHandleField(), SizeByHandle()
//
// The search box's size set by hand in the pane: the keyword input's right
// edge sets 文本框宽度 (edtwenbenkuan), the button's right edge 按钮宽度
// (edtanniukuan), both by the pointer's horizontal movement, and the box's
// bottom edge 搜索框高度 (edtgaodu) by the vertical one. From the field's
// number at the press, `start`, and the movement in device pixels on a
// screen of `scale` device pixels per CSS pixel (1 when not a positive
// number), the new number: the movement rounded to whole CSS pixels and
// added, right and down growing, kept between 1 and the largest int.
//
// What the pane draws: the box floats right, its right edge held where
// 右边距 puts it (its style's width is the sum of the widths, its right
// offset does not depend on them). So a width grown by d makes the box d
// wider to the left: the box's left edge and the keyword input's left edge
// move d to the left, and for 按钮宽度 the input's right edge (the button's
// left edge) too, while the dragged edge stays where it was. A height grown
// by d moves the box's bottom edge (and the button's) d down; its top stays.
//
// Example: 文本框宽度 200 with its handle dragged 60 device pixels to the
// right at scale 1.5: SizeByHandle(BoxHandle::KeywordWidth, 200, 60, 0,
// 1.5) == 240.
enum class BoxHandle { KeywordWidth, ButtonWidth, BoxHeight };

std::string markup::TSearchBoxSettings::*BoxHandleField(BoxHandle handle);

int SizeByHandle(BoxHandle handle, int start, double dx, double dy, double scale);

}  // namespace design

#endif  // DESIGN_BOX_SIZE_H_
