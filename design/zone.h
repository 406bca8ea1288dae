#ifndef DESIGN_ZONE_H_
#define DESIGN_ZONE_H_

#include <string>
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
