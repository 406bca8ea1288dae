#include "design/placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace design {
namespace {

// The margins at the press and the default design's box there: a 950 x 150
// block, a 275 x 35 box at the right edge, 5 px below the block's top.
struct Start {
  int right = 0;
  int top = 0;
};

// A drag of the default box from `start` by (dx, dy) device pixels.
struct Move {
  double dx;
  double dy;
  double scale;
  bool snap;
};

Drag DragOf(const Start &start, const Move &move) {
  return {Rect{675.0 - start.right, 5.0 + start.top, 275, 35}, 950, 150, move.dx, move.dy, move.scale, move.snap};
}

Start DefaultBox(int right = 0, int top = 0) { return {right, top}; }

struct DragCase {
  std::string name;
  Start start;
  Move move;
  int right;
  int top;
  std::optional<double> guideX;
  std::optional<double> guideY;
};

void PrintTo(const DragCase &c, std::ostream *os) { *os << c.name; }

class PlaceByDragTest : public testing::TestWithParam<DragCase> {};

TEST_P(PlaceByDragTest, GivesTheMarginsAndTheGuides) {
  const DragCase &c = GetParam();
  const Placement placement = PlaceByDrag(c.start.right, c.start.top, DragOf(c.start, c.move));
  EXPECT_EQ(placement.right, c.right);
  EXPECT_EQ(placement.top, c.top);
  EXPECT_EQ(placement.offsetX, c.start.right - c.right);
  EXPECT_EQ(placement.offsetY, c.top - c.start.top);
  EXPECT_EQ(placement.guideX, c.guideX);
  EXPECT_EQ(placement.guideY, c.guideY);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceByDragTest,
    testing::Values(
        // Left and down: the right margin grows, the top margin grows.
        DragCase{"LeftAndDown", DefaultBox(), {-120, 20, 1, false}, 120, 20, {}, {}},
        DragCase{"RightAndUpFromMargins", DefaultBox(200, 40), {30, -15, 1, false}, 170, 25, {}, {}},
        // Device pixels at 150 %: 180 device pixels are 120 CSS pixels.
        DragCase{"ScaledScreen", DefaultBox(), {-180, 30, 1.5, false}, 120, 20, {}, {}},
        DragCase{"RoundedToWholePixels", DefaultBox(), {-10.4, 10.6, 1, false}, 10, 11, {}, {}},
        DragCase{"NoScaleMeansOne", DefaultBox(), {-7, 3, 0, false}, 7, 3, {}, {}},
        // The box's right edge 3 px from the block's right edge snaps onto it.
        DragCase{"SnapsToTheRightEdge", DefaultBox(), {-3, 25, 1, true}, 0, 25, 950.0, {}},
        // Its left edge near the block's left edge.
        DragCase{"SnapsToTheLeftEdge", DefaultBox(), {-671, 25, 1, true}, 675, 25, 0.0, {}},
        // Its centre near the block's centre lines, x 475 and y 75 (to the
        // nearest whole pixel: the box's height is odd).
        DragCase{"SnapsCentreToCentre", DefaultBox(), {-339, 50, 1, true}, 337, 53, 475.0, 75.0},
        // Its bottom edge near the block's centre line: only the centre is
        // caught there.
        DragCase{"BottomEdgeIsNotCaughtByTheCentreLine", DefaultBox(), {-100, 32, 1, true}, 100, 32, {}, {}},
        // Its centre 3 px above the block's centre line: the box centred.
        DragCase{"CentreSnapsToTheCentreLine", DefaultBox(), {-100, 50, 1, true}, 100, 53, {}, 75.0},
        // Its centre 2.5 px above the block's top edge: an edge catches only
        // edges.
        DragCase{"CentreIsNotCaughtByTheEdges", DefaultBox(), {-100, -25, 1, true}, 100, -25, {}, {}},
        // The top edge near the block's top edge, from 10 px down.
        DragCase{"SnapsToTheTopEdge", DefaultBox(0, 10), {-100, -13, 1, true}, 100, -5, {}, 0.0},
        // Alt held: no snapping, no guides.
        DragCase{"AltTurnsSnappingOff", DefaultBox(), {-3, 25, 1, false}, 3, 25, {}, {}},
        // Farther than 5 px from every line: no snap.
        DragCase{"TooFarToSnap", DefaultBox(), {-20, 25, 1, true}, 20, 25, {}, {}},
        // The fields' range holds.
        DragCase{"ClampedAtTheRange", DefaultBox(kMax - 5, kMin + 5), {-100, -100, 1, false}, kMax, kMin, {}, {}},
        DragCase{"HugeMovementClamped", DefaultBox(), {-1e300, 1e300, 1, false}, kMax, kMax, {}, {}}),
    [](const testing::TestParamInfo<DragCase> &info) { return info.param.name; });

TEST(IsWholeDragTest, TakesOnlyWholeNumbersInRange) {
  const Drag whole = DragOf(DefaultBox(), {-3, 25, 1, true});
  EXPECT_TRUE(IsWholeDrag(whole));
  const struct {
    const char *name;
    double Drag::*number;
    double value;
  } kRefused[] = {
      {"HalfPixel", &Drag::dx, 0.5},
      {"NaN", &Drag::dy, std::numeric_limits<double>::quiet_NaN()},
      {"Infinite", &Drag::blockWidth, std::numeric_limits<double>::infinity()},
      {"BeyondAnInt", &Drag::blockHeight, 3e9},
  };
  for (const auto &c : kRefused) {
    SCOPED_TRACE(c.name);
    Drag drag = whole;
    drag.*c.number = c.value;
    EXPECT_FALSE(IsWholeDrag(drag));
  }
  Drag box = whole;
  box.box.left = 1.25;
  EXPECT_FALSE(IsWholeDrag(box));
}

TEST(PlaceByNudgeTest, ArrowsMoveTheMarginsAndStayInRange) {
  // Left three times, then Shift+Down, from (120, 20): (123, 30).
  Placement placement;
  placement.right = 120;
  placement.top = 20;
  for (int i = 0; i < 3; ++i) {
    placement = PlaceByNudge(placement.right, placement.top, -1, 0);
  }
  placement = PlaceByNudge(placement.right, placement.top, 0, 10);
  EXPECT_EQ(placement.right, 123);
  EXPECT_EQ(placement.top, 30);
  EXPECT_EQ(PlaceByNudge(kMin, 0, 1, 0).right, kMin);
  EXPECT_EQ(PlaceByNudge(kMin, 0, 1, 0).offsetX, 0);
  EXPECT_EQ(PlaceByNudge(0, kMax, 0, 10).top, kMax);
}

}  // namespace
}  // namespace design
