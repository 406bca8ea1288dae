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
// Example: 文本框宽度 200 with its handle dragged 60 device pixels to the
// right at scale 1.5: SizeByHandle(BoxHandle::KeywordWidth, 200, 60, 0,
// 1.5) == 240.
enum class BoxHandle { KeywordWidth, ButtonWidth, BoxHeight };

std::string markup::TSearchBoxSettings::*BoxHandleField(BoxHandle handle);

int SizeByHandle(BoxHandle handle, int start, double dx, double dy, double scale);

// RightMarginForSize()
//
// 右边距 once a handle took its field from `start` to `size`, from `right`
// at the press, so that the edge dragged stays under the pointer and the
// opposite one stays put. The box floats right, its right edge where
// 右边距 puts it (its style's width is the sum of the widths, its right
// offset does not depend on them): a width grown by d alone would widen it
// to the left. So for 文本框宽度 and 按钮宽度 右边距 gives back what the
// width took, and the box's left edge stays; a height grows downwards and
// leaves 右边距 as it is. Kept within an int's range.
//
// Example: 文本框宽度 from 200 to 230 at 右边距 0:
// RightMarginForSize(BoxHandle::KeywordWidth, 0, 200, 230) == -30.
int RightMarginForSize(BoxHandle handle, int right, int start, int size);

}  // namespace design

#endif  // DESIGN_BOX_SIZE_H_
