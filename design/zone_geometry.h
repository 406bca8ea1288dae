#ifndef DESIGN_ZONE_GEOMETRY_H_
#define DESIGN_ZONE_GEOMETRY_H_

#include <optional>
#include <vector>

#include "design/snap.h"
#include "design/zone.h"

namespace design {

// ImageBox, ZoneDrag, ZonePlacement
//
// What the pane reports of a hot zone being dragged and what the window
// writes. Zones are in the image's pixels as the page lays the image out
// (see Zone): the pane gives the image's shown size (its CSS box, whatever
// its natural size, since browsers place an area on the image as shown)
// and the pointer's movement since the press in device pixels on a screen
// of `scale` device pixels per CSS pixel (the view's zoom included). A
// movement is rounded to whole CSS pixels, and the zone's numbers to whole
// pixels, before anything else.
//
// With `snap` (Alt not held), within SnapDistance the zone's edges move
// onto the image's edges and, for a move, its centre onto the image's
// centre lines (SnapShift(): an edge is not drawn to a centre line nor the
// centre to an edge), and the line snapped to is given as a guide, in image
// pixels. What lies within the image along an axis stays within it: a
// zone moved stops at the image's edge, and so does an edge dragged. What
// reaches outside along an axis (coords written for the image at another
// size) follows the drag alone along it, and never jumps back inside. An
// image size that is not a positive number (an image not loaded) neither
// snaps nor holds the zone. A zone that is not editable (IsEditableZone) keeps its
// numbers, rounded. Results are whole numbers in an int's range, ready for
// SetAreaCoords() and, through FormatCoords(), for the label.
struct ImageBox {
  double width = 0;
  double height = 0;
};

struct ZoneDrag {
  double dx = 0;
  double dy = 0;
  double scale = 1;  // device pixels per CSS pixel; 1 when not a positive number
  bool snap = true;
};

struct ZonePlacement {
  std::vector<int> coords;
  std::optional<double> guideX;  // a vertical line of the image at x
  std::optional<double> guideY;  // a horizontal line at y
};

// MinZoneSize
//
// The smallest width and height a rectangle is resized or drawn to, and
// the smallest diameter of a circle, in pixels: a smaller zone could not be
// grabbed again.
inline constexpr int MinZoneSize = 4;

// MoveZone()
//
// The zone moved as a whole by the drag. A rectangle comes back with
// x1 < x2 and y1 < y2 whichever corners it was written with.
//
// Example: the rect {10, 10, 60, 40} on a 950 x 150 image moved by
// (45, 15) device pixels at scale 1.5 gives {40, 20, 90, 50}; moved by
// (-13, 0) at scale 1 it gives {0, 10, 50, 40}, guideX 0 (its left edge,
// 3 px from the image's, snapped).
ZonePlacement MoveZone(const Zone &zone, const ImageBox &image, const ZoneDrag &drag);

// NudgeStep(), NudgeZone()
//
// The arrow keys, for the box and the zones alike: a step of 1 pixel, 10
// with Shift (the pane's scripts are handed both). NudgeZone() moves the
// zone by (`dx`, `dy`) image pixels (right and down positive), held as a
// move is, without snapping.
//
// Example: NudgeZone({Rect, {0, 0, 10, 10}}, {100, 100}, -NudgeStep(false),
// NudgeStep(true)) gives {0, 10, 10, 20}.
constexpr int NudgeStep(bool shift) { return shift ? 10 : 1; }
ZonePlacement NudgeZone(const Zone &zone, const ImageBox &image, int dx, int dy);

// RectHandle, ResizeRect()
//
// A rectangle resized by one of its eight handles, numbered in this order
// (the pane reports the number): the handle's edges follow the pointer,
// snap onto the image's edges and stay within the image when they started
// within it; the other edges stay. The rectangle keeps at least MinZoneSize each way, its moving edge
// stopping short of the opposite one, so x1 < x2 and y1 < y2.
//
// Example: {10, 10, 60, 40} by its Right handle moved 20 px: {10, 10, 80,
// 40}; moved -100 px: {10, 10, 14, 40}.
enum class RectHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
ZonePlacement ResizeRect(const Zone &zone, RectHandle handle, const ImageBox &image, const ZoneDrag &drag);

// ResizeCircle()
//
// A circle resized by its radius handle, drawn on its rightmost point
// (x + r, y): the new radius is the distance from the centre to where the
// pointer took the handle. The circle's edge snaps onto the image's edges,
// stays within the image along each axis it lay within, and keeps a
// diameter of MinZoneSize at least.
//
// Example: {50, 50, 10} on a 100 x 100 image, the handle moved (5, 0):
// {50, 50, 15}; moved (38, 0): {50, 50, 50}, guideX 100.
ZonePlacement ResizeCircle(const Zone &zone, const ImageBox &image, const ZoneDrag &drag);

// DrawRect()
//
// A new rectangle drawn from the press at (`x`, `y`), CSS pixels from the
// image's top-left corner, to where the drag took the pointer: the moving
// corner snaps onto the image's edges, both stay within the image, and a
// rectangle smaller than MinZoneSize each way grows in the drag's
// direction (inside the image).
//
// Example: pressed at (100.4, 20) and dragged (60, 30) at scale 1.5:
// {100, 20, 140, 40}.
ZonePlacement DrawRect(double x, double y, const ImageBox &image, const ZoneDrag &drag);

}  // namespace design

#endif  // DESIGN_ZONE_GEOMETRY_H_
