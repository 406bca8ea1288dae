#ifndef CHECK_IMAGE_MAPS_H_
#define CHECK_IMAGE_MAPS_H_

// Internal to the check: the areas of an image map, read as a browser reads
// their shape and coords attributes.

#include <optional>
#include <string_view>
#include <vector>

namespace check {

// Shape, ShapeOf()
//
// An area's shape attribute, without case: "rect" or "rectangle", "circle"
// or "circ", "poly" or "polygon", "default"; a missing or unknown value is
// a rectangle, as browsers take it.
enum class Shape { Rect, Circle, Poly, Default };
Shape ShapeOf(std::optional<std::string_view> value);

// ParseCoords()
//
// The numbers of a coords attribute: decimal numbers, a sign and a fraction
// allowed, separated by commas or blanks (a separator at the end is
// ignored). nullopt when anything else stands between them.
//
// Example: ParseCoords("0, 0,100,50") == {0, 0, 100, 50},
// ParseCoords("10px,5") == nullopt, ParseCoords("") == {}.
std::optional<std::vector<double>> ParseCoords(std::string_view coords);

// CoordsFit()
//
// Whether `count` numbers make a `shape`: a rectangle 4, a circle 3, a
// polygon an even number, at least 6; the default area any.
bool CoordsFit(Shape shape, std::size_t count);

// Extent, AreaExtent()
//
// The box an area covers on its image, for coords that fit its shape (a
// rectangle's corners in either order, a circle's centre and radius, a
// polygon's points).
//
// Example: AreaExtent(Shape::Circle, {50, 40, 10}) == {40, 30, 60, 50}.
struct Extent {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
Extent AreaExtent(Shape shape, const std::vector<double> &coords);

}  // namespace check

#endif  // CHECK_IMAGE_MAPS_H_
