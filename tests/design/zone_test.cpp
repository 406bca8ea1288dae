#include "design/zone.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace design {
namespace {

TEST(ZoneShapeOf, ReadsTheShapeAttributeAsBrowsersDo) {
  const struct {
    const char *value;
    ZoneShape shape;
  } kCases[] = {
      {"rect", ZoneShape::Rect},       {"RECTANGLE", ZoneShape::Rect},  {"", ZoneShape::Rect},
      {"oval", ZoneShape::Rect},       {" circle", ZoneShape::Rect},    {"circle ", ZoneShape::Rect},
      {"circle", ZoneShape::Circle},   {"Circ", ZoneShape::Circle},     {"poly", ZoneShape::Poly},
      {"POLYGON", ZoneShape::Poly},    {"default", ZoneShape::Default}, {"Default", ZoneShape::Default},
      {"polygons", ZoneShape::Rect},   {"ci", ZoneShape::Rect},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ZoneShapeOf(c.value), c.shape);
  }
}

TEST(CoordsFit, CountsTheNumbersEachShapeIsDrawnFrom) {
  const struct {
    ZoneShape shape;
    std::vector<std::size_t> fitting;  // of the counts 0 to 9
  } kCases[] = {
      {ZoneShape::Rect, {4}},
      {ZoneShape::Circle, {3}},
      {ZoneShape::Poly, {6, 8}},
      {ZoneShape::Default, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    std::vector<std::size_t> fitting;
    for (std::size_t count = 0; count < 10; ++count) {
      if (CoordsFit(c.shape, count)) fitting.push_back(count);
    }
    EXPECT_EQ(fitting, c.fitting);
  }
}

TEST(BoundsOf, GivesTheBoxAZoneCovers) {
  const struct {
    const char *name;
    Zone zone;
    ZoneBounds bounds;
  } kCases[] = {
      {"rectangle", {ZoneShape::Rect, {10, 20, 60, 40}}, {10, 20, 60, 40}},
      {"rectangle by its other corners", {ZoneShape::Rect, {60, 20, 10, 40}}, {10, 20, 60, 40}},
      {"circle", {ZoneShape::Circle, {50, 40, 10}}, {40, 30, 60, 50}},
      {"polygon", {ZoneShape::Poly, {100, 20, 140, 60, 80, 60}}, {80, 20, 140, 60}},
      {"negative and fractional", {ZoneShape::Rect, {-5.5, 0, 3, -2}}, {-5.5, -2, 3, 0}},
      {"odd last number left out", {ZoneShape::Poly, {0, 0, 10, 10, 500}}, {0, 0, 10, 10}},
      {"one number", {ZoneShape::Rect, {7}}, {0, 0, 0, 0}},
      {"none", {ZoneShape::Circle, {}}, {0, 0, 0, 0}},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const ZoneBounds bounds = BoundsOf(c.zone);
    EXPECT_EQ(bounds.left, c.bounds.left);
    EXPECT_EQ(bounds.top, c.bounds.top);
    EXPECT_EQ(bounds.right, c.bounds.right);
    EXPECT_EQ(bounds.bottom, c.bounds.bottom);
  }
}

}  // namespace
}  // namespace design
