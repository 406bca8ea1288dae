#include "design/box_size.h"

#include <gtest/gtest.h>

#include <limits>

namespace design {
namespace {

TEST(SizeByHandle, GivesTheFieldsNewNumber) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char *name;
    BoxHandle handle;
    int start;
    double dx;
    double dy;
    double scale;
    int size;
  };
  const Case kCases[] = {
      {"keyword input wider", BoxHandle::KeywordWidth, 200, 40, 7, 1, 240},
      {"at 150 %", BoxHandle::KeywordWidth, 200, 60, 0, 1.5, 240},
      {"button narrower", BoxHandle::ButtonWidth, 75, -20.4, 0, 1, 55},
      {"box taller by the vertical movement", BoxHandle::BoxHeight, 35, 100, 10, 1, 45},
      {"no scale means 1", BoxHandle::BoxHeight, 35, 0, -5, 0, 30},
      {"not below 1", BoxHandle::ButtonWidth, 75, -500, 0, 1, 1},
      {"from below 1", BoxHandle::KeywordWidth, -50, 10, 0, 1, 1},
      {"within an int", BoxHandle::KeywordWidth, kMax - 5, 100, 0, 1, kMax},
      {"a huge movement", BoxHandle::BoxHeight, 35, 0, 1e300, 1, kMax},
      {"NaN moves nothing", BoxHandle::BoxHeight, 35, 0, std::numeric_limits<double>::quiet_NaN(), 1, 35},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SizeByHandle(c.handle, c.start, c.dx, c.dy, c.scale), c.size);
  }
}

TEST(RightMarginForSize, KeepsTheBoxsLeftEdge) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char *name;
    BoxHandle handle;
    int right;
    int start;
    int size;
    int margin;
  };
  const Case kCases[] = {
      {"keyword input wider", BoxHandle::KeywordWidth, 0, 200, 230, -30},
      {"button narrower", BoxHandle::ButtonWidth, 40, 75, 45, 70},
      {"the height leaves it", BoxHandle::BoxHeight, 12, 35, 80, 12},
      {"within an int", BoxHandle::ButtonWidth, kMin + 5, 1, kMax, kMin},
      {"within an int, the other way", BoxHandle::KeywordWidth, kMax - 5, kMax, 1, kMax},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RightMarginForSize(c.handle, c.right, c.start, c.size), c.margin);
  }
}

TEST(BoxHandleField, NamesTheFieldEachHandleSets) {
  EXPECT_EQ(BoxHandleField(BoxHandle::KeywordWidth), &markup::TSearchBoxSettings::edtwenbenkuan);
  EXPECT_EQ(BoxHandleField(BoxHandle::ButtonWidth), &markup::TSearchBoxSettings::edtanniukuan);
  EXPECT_EQ(BoxHandleField(BoxHandle::BoxHeight), &markup::TSearchBoxSettings::edtgaodu);
}

}  // namespace
}  // namespace design
