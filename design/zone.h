#ifndef DESIGN_ZONE_H_
#define DESIGN_ZONE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// ZoneShape, Zone
//
// A hot zone of an image: the shape of an <area> and its coordinates in the
// image's pixels (CSS pixels from the image's top-left corner, as the page
// lays the image out; browsers do not scale an area with its image, so on
// an image shown at its natural size they are the image's own pixels).
// A rectangle is x1,y1,x2,y2 (two opposite corners), a circle x,y,r, a
// polygon x1,y1,x2,y2,... Default is the whole image and has no
// coordinates to edit.
enum class ZoneShape { Rect, Circle, Poly, Default };

struct Zone {
  ZoneShape shape = ZoneShape::Rect;
  std::vector<double> coords;
};

// ZoneShapeOf()
//
// The shape an area's shape attribute names, its value decoded, as
// browsers read it: "circle" or "circ", "poly" or "polygon", "default",
// in any case; anything else ("rect", "rectangle", an unknown word, a
// value with spaces around it, none at all) a rectangle.
//
// Example: ZoneShapeOf("Circ") == ZoneShape::Circle, ZoneShapeOf(" poly") == ZoneShape::Rect.
ZoneShape ZoneShapeOf(std::string_view value);

// CoordsFit()
//
// Whether `count` numbers are exactly what a zone of `shape` is drawn
// from: a rectangle 4, a circle 3, a polygon an even number, at least 6;
// the default zone takes any, as it ignores them. Browsers draw no zone
// from too few numbers and drop those past what the shape needs, so any
// other count means coords written for another shape or by mistake.
//
// Example: CoordsFit(ZoneShape::Poly, 6), !CoordsFit(ZoneShape::Poly, 7).
bool CoordsFit(ZoneShape shape, std::size_t count);

// ZoneBounds, BoundsOf()
//
// The box a zone covers, in its image's pixels: a circle's centre plus and
// minus its radius; for the other shapes the smallest box holding each pair
// of numbers as a point (a rectangle's corners in either order, a polygon's
// points), an odd last number left out, and an empty box at 0 for fewer
// than 2 numbers. Meant for coords that fit the shape.
//
// Example: BoundsOf({ZoneShape::Circle, {50, 40, 10}}) is {40, 30, 60, 50};
// BoundsOf({ZoneShape::Rect, {60, 40, 10, 10}}) is {10, 10, 60, 40}.
struct ZoneBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
ZoneBounds BoundsOf(const Zone &zone);

// IsEditableZone()
//
// Whether the designer can move and resize `zone`: a rectangle of exactly 4
// numbers, a circle of exactly 3 with a radius above 0 (browsers draw no
// other), or a polygon of an even number of them, at least 6; every number
// finite. Browsers ignore numbers past those a shape needs, and an edit
// would drop them, so such zones are left as written.
//
// Example: IsEditableZone({ZoneShape::Circle, {10, 10, 0}}) is false.
bool IsEditableZone(const Zone &zone);

// FormatCoords()
//
// Coordinates as they are written into a coords attribute and shown on the
// zone's label: whole numbers joined by commas, no spaces.
//
// Example: FormatCoords({10, -2, 30, 40}) == "10,-2,30,40".
std::string FormatCoords(const std::vector<int> &coords);

}  // namespace design

#endif  // DESIGN_ZONE_H_
