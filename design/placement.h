#ifndef DESIGN_PLACEMENT_H_
#define DESIGN_PLACEMENT_H_

#include <optional>

#include "design/snap.h"

namespace design {

// Rect
//
// A rectangle in CSS pixels, its corner at (left, top), relative to the
// custom block's top-left corner.
struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Drag, Placement, PlaceByDrag()
//
// Where the search box goes when the seller drags it on the banner. The box
// is placed by two margins: 右边距 grows to the left, 顶边距 downwards, one
// CSS pixel each. At the press the fields hold `right` and `top`, and the
// page drew the box at `box` in a custom block of `blockWidth` x
// `blockHeight`.
//
// The pointer moved by (`dx`, `dy`) device pixels on a screen of `scale`
// device pixels per CSS pixel. The movement is rounded to whole CSS pixels;
// with `snap`, an edge of the box within SnapDistance of an edge of the
// block, or the box's centre within it of the block's centre line, moves
// onto it (the nearest one per direction, as SnapShift() finds it), and the
// line it snapped to is given as a guide. The margins stay within the
// fields' range (a 32-bit integer).
//
// Example: right 0, top 0, moved by (-180, 30) at scale 1.5 without snap:
// right 120, top 20.
struct Drag {
  Rect box;
  double blockWidth = 0;
  double blockHeight = 0;
  double dx = 0;
  double dy = 0;
  double scale = 1;
  bool snap = true;
};

struct Placement {
  int right = 0;
  int top = 0;
  // How far the box moved from where it was at the press, in CSS pixels
  // (within an int's range).
  int offsetX = 0;
  int offsetY = 0;
  // The block's line the box snapped to: a vertical line at x, a
  // horizontal one at y.
  std::optional<double> guideX;
  std::optional<double> guideY;
};

Placement PlaceByDrag(int right, int top, const Drag &drag);

// IsWholeDrag()
//
// Whether a drag's numbers are as the preview page reports them: the
// movement, the box and the block in whole pixels within an int's range.
// The page's own script rounds them; anything else did not come from it.
//
// Example: a drag by (-3, 25) of the box at (675, 5, 275, 35) is whole; one
// by (0.5, 0) or with a NaN is not.
bool IsWholeDrag(const Drag &drag);

// PlaceByNudge()
//
// The arrow keys' step: the box moved by (`dx`, `dy`) CSS pixels, right and
// down positive, from margins `right` and `top`, within the fields' range.
Placement PlaceByNudge(int right, int top, int dx, int dy);

}  // namespace design

#endif  // DESIGN_PLACEMENT_H_
