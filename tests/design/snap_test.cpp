#include "design/snap.h"

#include <gtest/gtest.h>

#include <optional>

namespace design {
namespace {

TEST(SnapShift, DrawsEdgesToEdgesAndTheCentreToTheCentreLine) {
  struct Case {
    const char *name;
    double start;
    double size;
    std::optional<double> guide;
    double shift;
  };
  // In an extent of 150: edges at 0 and 150, the centre line at 75.
  const Case kCases[] = {
      {"start onto 0", 3, 20, 0.0, -3},
      {"end onto the far edge", 100, 46, 150.0, 4},
      {"centre onto the centre line", 56, 35, 75.0, 1.5},
      {"an end on the centre line stays", 40, 35, {}, 0},
      {"a centre near an edge stays", -12, 20, {}, 0},
      {"the nearer of two", -2, 151, 150.0, 1},
      {"nothing within 5", 6, 20, {}, 0},
      {"exactly 5 away", 5, 20, 0.0, -5},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<double> guide;
    EXPECT_EQ(SnapShift(c.start, c.size, 150, &guide), c.shift);
    EXPECT_EQ(guide, c.guide);
  }
}

TEST(SnapEdgeShift, DrawsALoneEdgeToTheEdgesOnly) {
  std::optional<double> guide;
  EXPECT_EQ(SnapEdgeShift(73, 150, &guide), 0);
  EXPECT_EQ(guide, std::nullopt);
  EXPECT_EQ(SnapEdgeShift(147, 150, &guide), 3);
  EXPECT_EQ(guide, 150.0);
}

}  // namespace
}  // namespace design
