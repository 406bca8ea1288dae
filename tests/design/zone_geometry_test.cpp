#include "design/zone_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace design {
namespace {

// The default custom block's banner, shown at its natural size.
constexpr ImageBox kBanner{950, 150};

const Zone kRect{ZoneShape::Rect, {10, 10, 60, 40}};
const Zone kCircle{ZoneShape::Circle, {50, 50, 10}};
const Zone kTriangle{ZoneShape::Poly, {100, 20, 140, 60, 80, 60}};

struct Expected {
  std::vector<int> coords;
  std::optional<double> guideX;
  std::optional<double> guideY;
};

void ExpectPlacement(const ZonePlacement &placement, const Expected &expected) {
  EXPECT_EQ(placement.coords, expected.coords);
  EXPECT_EQ(placement.guideX, expected.guideX);
  EXPECT_EQ(placement.guideY, expected.guideY);
}

TEST(MoveZone, MovesSnapsAndHoldsTheZone) {
  struct Case {
    const char *name;
    Zone zone;
    ImageBox image;
    ZoneDrag drag;
    Expected expected;
  };
  const Case kCases[] = {
      {"a rectangle", kRect, kBanner, {30, 10, 1, true}, {{40, 20, 90, 50}, {}, {}}},
      // 45 and 15 device pixels at 150 % are 30 and 10 CSS pixels.
      {"device pixels at 150 %", kRect, kBanner, {45, 15, 1.5, true}, {{40, 20, 90, 50}, {}, {}}},
      {"rounded to whole pixels", kRect, kBanner, {10.4, -4.6, 1, false}, {{20, 5, 70, 35}, {}, {}}},
      {"no scale means 1", kRect, kBanner, {7, 3, 0, false}, {{17, 13, 67, 43}, {}, {}}},
      {"corners written the other way", {ZoneShape::Rect, {60, 40, 10, 10}}, kBanner, {1, 1, 1, false},
       {{11, 11, 61, 41}, {}, {}}},
      {"fractions rounded first", {ZoneShape::Rect, {10.5, 10.4, 60.5, 40}}, kBanner, {2, 0, 1, false},
       {{13, 10, 63, 40}, {}, {}}},
      // Its left edge 3 px from the image's snaps onto it.
      {"left edge onto the image's", kRect, kBanner, {-13, 0, 1, true}, {{0, 10, 50, 40}, 0.0, {}}},
      {"right edge onto the image's", kRect, kBanner, {887, 0, 1, true}, {{900, 10, 950, 40}, 950.0, {}}},
      // Its centre at 477 and 73, 2 px from the centre lines, onto them.
      {"centre onto the centre lines", kRect, kBanner, {442, 48, 1, true}, {{450, 60, 500, 90}, 475.0, 75.0}},
      // The bottom edge 2 px above the centre line: lines attract only
      // what they match.
      {"an edge ignores the centre line", kRect, kBanner, {0, 33, 1, true}, {{10, 43, 60, 73}, {}, {}}},
      {"Alt: no snapping", kRect, kBanner, {-13, 0, 1, false}, {{0, 10, 50, 40}, {}, {}}},
      {"held within the image", kRect, kBanner, {-500, 500, 1, true}, {{0, 120, 50, 150}, {}, {}}},
      // Coords written for a larger image follow the pointer, never jump.
      {"larger than the image: by the drag", {ZoneShape::Rect, {10, 10, 1010, 40}}, kBanner, {5, 0, 1, false},
       {{15, 10, 1015, 40}, {}, {}}},
      {"reaching past the bottom: by the drag", {ZoneShape::Rect, {20, 15, 220, 95}}, {475, 75}, {0, 10, 1, true},
       {{20, 25, 220, 105}, {}, {}}},
      {"reaching outside: held along the other axis", {ZoneShape::Rect, {20, 15, 220, 95}}, {475, 75},
       {-100, -4, 1, false}, {{0, 11, 200, 91}, {}, {}}},
      {"reaching outside: still snapped", {ZoneShape::Rect, {-20, 15, 220, 95}}, {475, 75}, {17, 0, 1, true},
       {{0, 15, 240, 95}, 0.0, {}}},
      {"a circle past the image's edge", {ZoneShape::Circle, {100, 60, 30}}, {475, 75}, {0, -10, 1, false},
       {{100, 50, 30}, {}, {}}},
      {"a circle by its centre", kCircle, kBanner, {-34, 0, 1, true}, {{16, 50, 10}, {}, {}}},
      {"a circle's edge snaps", kCircle, kBanner, {-42, 0, 1, true}, {{10, 50, 10}, 0.0, {}}},
      {"a polygon as a whole", kTriangle, kBanner, {10, -18, 1, true}, {{110, 0, 150, 40, 90, 40}, {}, 0.0}},
      {"image not loaded: neither snapped nor held", kRect, {0, 0}, {-13, -100, 1, true},
       {{-3, -90, 47, -60}, {}, {}}},
      {"not editable: kept", {ZoneShape::Rect, {1, 2, 3}}, kBanner, {10, 10, 1, true}, {{1, 2, 3}, {}, {}}},
      {"huge numbers held", kRect, kBanner, {1e300, -1e300, 1, true}, {{900, 0, 950, 30}, {}, {}}},
      {"NaN moves nothing", kRect, kBanner, {std::numeric_limits<double>::quiet_NaN(), 0, 1, false},
       {{10, 10, 60, 40}, {}, {}}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectPlacement(MoveZone(c.zone, c.image, c.drag), c.expected);
  }
}

TEST(NudgeZone, StepsAndStaysWithinTheImage) {
  EXPECT_EQ(NudgeStep(false), 1);
  EXPECT_EQ(NudgeStep(true), 10);
  ExpectPlacement(NudgeZone(kRect, kBanner, -NudgeStep(false), NudgeStep(true)), {{9, 20, 59, 50}, {}, {}});
  // Snapping is for the pointer only: 2 px from the edge stays 2 px.
  ExpectPlacement(NudgeZone(kRect, kBanner, -8, 0), {{2, 10, 52, 40}, {}, {}});
  ExpectPlacement(NudgeZone(kRect, kBanner, -20, 0), {{0, 10, 50, 40}, {}, {}});
  // A circle reaching past the image's bottom moves by the step.
  ExpectPlacement(NudgeZone({ZoneShape::Circle, {100, 60, 30}}, {475, 75}, 0, -NudgeStep(true)),
                  {{100, 50, 30}, {}, {}});
}

TEST(ResizeRect, MovesTheHandlesEdges) {
  struct Case {
    const char *name;
    RectHandle handle;
    ZoneDrag drag;
    Expected expected;
  };
  const Case kCases[] = {
      {"right", RectHandle::Right, {20, 99, 1, true}, {{10, 10, 80, 40}, {}, {}}},
      {"left at 150 %", RectHandle::Left, {-6, 0, 1.5, true}, {{6, 10, 60, 40}, {}, {}}},
      {"top", RectHandle::Top, {99, -3, 1, false}, {{10, 7, 60, 40}, {}, {}}},
      {"bottom", RectHandle::Bottom, {0, 20, 1, true}, {{10, 10, 60, 60}, {}, {}}},
      {"top-left", RectHandle::TopLeft, {5, 6, 1, true}, {{15, 16, 60, 40}, {}, {}}},
      {"top-right", RectHandle::TopRight, {5, -4, 1, true}, {{10, 6, 65, 40}, {}, {}}},
      {"bottom-right", RectHandle::BottomRight, {5, 6, 1, true}, {{10, 10, 65, 46}, {}, {}}},
      {"bottom-left", RectHandle::BottomLeft, {-4, 6, 1, true}, {{6, 10, 60, 46}, {}, {}}},
      // 7 px from the image's left edge: snaps; the centre line does not
      // attract an edge.
      {"an edge onto the image's edge", RectHandle::Left, {-7, 0, 1, true}, {{0, 10, 60, 40}, 0.0, {}}},
      {"an edge ignores the centre line", RectHandle::Bottom, {0, 33, 1, true}, {{10, 10, 60, 73}, {}, {}}},
      {"within the image", RectHandle::BottomRight, {2000, 2000, 1, false}, {{10, 10, 950, 150}, {}, {}}},
      {"no smaller than the minimum", RectHandle::Right, {-100, 0, 1, true}, {{10, 10, 14, 40}, {}, {}}},
      {"no crossing over", RectHandle::TopLeft, {100, 100, 1, true}, {{56, 36, 60, 40}, {}, {}}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectPlacement(ResizeRect(kRect, c.handle, kBanner, c.drag), c.expected);
  }
  // An edge that started outside the image follows the pointer; one inside
  // stays inside.
  const Zone reaching{ZoneShape::Rect, {20, 15, 220, 95}};
  ExpectPlacement(ResizeRect(reaching, RectHandle::Bottom, {475, 75}, {0, 10, 1, true}), {{20, 15, 220, 105}, {}, {}});
  ExpectPlacement(ResizeRect(reaching, RectHandle::Bottom, {475, 75}, {0, -10, 1, true}), {{20, 15, 220, 85}, {}, {}});
  ExpectPlacement(ResizeRect(reaching, RectHandle::BottomRight, {475, 75}, {300, 10, 1, false}),
                  {{20, 15, 475, 105}, {}, {}});
  ExpectPlacement(ResizeRect(kCircle, RectHandle::Right, kBanner, {10, 0, 1, true}), {{50, 50, 10}, {}, {}});
}

TEST(ResizeCircle, SetsTheRadiusFromTheHandle) {
  const ImageBox square{100, 100};
  struct Case {
    const char *name;
    ZoneDrag drag;
    Expected expected;
  };
  const Case kCases[] = {
      {"outwards", {5, 0, 1, true}, {{50, 50, 15}, {}, {}}},
      {"at 200 %", {10, 0, 2, true}, {{50, 50, 15}, {}, {}}},
      // The handle taken down-left: the distance from the centre, 5 and 12 -> 13.
      {"any direction", {-5, 12, 1, true}, {{50, 50, 13}, {}, {}}},
      {"the edge onto the image's", {38, 0, 1, true}, {{50, 50, 50}, 100.0, {}}},
      {"Alt: no snapping", {38, 0, 1, false}, {{50, 50, 48}, {}, {}}},
      {"within the image", {90, 0, 1, true}, {{50, 50, 50}, {}, {}}},
      {"no smaller than the minimum", {-9, 0, 1, true}, {{50, 50, 2}, {}, {}}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectPlacement(ResizeCircle(kCircle, square, c.drag), c.expected);
  }
  // Past the image's bottom, the radius follows the handle; within its
  // width, it is held there.
  const Zone reaching{ZoneShape::Circle, {100, 60, 30}};
  ExpectPlacement(ResizeCircle(reaching, {475, 75}, {5, 0, 1, false}), {{100, 60, 35}, {}, {}});
  ExpectPlacement(ResizeCircle(reaching, {475, 75}, {200, 0, 1, false}), {{100, 60, 100}, {}, {}});
  ExpectPlacement(ResizeCircle({ZoneShape::Circle, {100, 30, 30}}, {150, 75}, {40, 0, 1, false}),
                  {{100, 30, 30}, {}, {}});
}

TEST(DrawRect, DrawsFromThePressToThePointer) {
  struct Case {
    const char *name;
    double x;
    double y;
    ZoneDrag drag;
    Expected expected;
  };
  const Case kCases[] = {
      {"down and right at 150 %", 100.4, 20, {60, 30, 1.5, true}, {{100, 20, 140, 40}, {}, {}}},
      {"up and left", 100, 60, {-40, -30, 1, true}, {{60, 30, 100, 60}, {}, {}}},
      {"the corner onto the image's edge", 100, 20, {847, 127, 1, true}, {{100, 20, 950, 150}, 950.0, 150.0}},
      {"within the image", 100, 20, {-500, -500, 1, true}, {{0, 0, 100, 20}, {}, {}}},
      {"grown to the minimum", 100, 20, {2, -1, 1, false}, {{100, 16, 104, 20}, {}, {}}},
      {"grown inside the image", 949, 149, {1, 1, 1, false}, {{946, 146, 950, 150}, {}, {}}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectPlacement(DrawRect(c.x, c.y, kBanner, c.drag), c.expected);
  }
}

}  // namespace
}  // namespace design
