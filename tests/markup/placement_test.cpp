#include "markup/placement.h"

#include <cstdint>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "markup/markup_error.h"
#include "markup/settings.h"

namespace {

using markup::ComputePlacement;
using markup::Placement;
using markup::TSearchBoxSettings;

void ExpectPlacement(const Placement &p, std::int32_t width, std::int32_t top,
                     std::int32_t right) {
  EXPECT_EQ(p.BoxWidth, width);
  EXPECT_EQ(p.BoxTop, top);
  EXPECT_EQ(p.BoxRight, right);
}

TEST(ComputePlacement, Defaults) {
  ExpectPlacement(ComputePlacement(TSearchBoxSettings()), 275, 155, 0);
}

TEST(ComputePlacement, AppliesTheThreeFormulas) {
  struct Case {
    const char *name;
    const char *keywordWidth, *buttonWidth, *border, *imageWidth, *blockHeight, *top, *right;
    std::int32_t boxWidth, boxTop, boxRight;
  };
  const Case kCases[] = {
      {"all different", "100", "50", "3", "7", "80", "20", "9", 169, 65, -4},
      {"border 2", "200", "75", "2", "0", "150", "0", "0", 283, 155, -4},
      {"image 30", "200", "75", "0", "30", "150", "0", "0", 305, 155, -30},
      {"top below block", "200", "75", "0", "0", "150", "200", "0", 275, -45, 0},
      {"other forms", " 200", "$4B", "+0", "x0", "0x96", "-0", "0010", 275, 155, 10},
      {"wraps", "2147483647", "1", "0", "0", "-2147483648", "1", "0", -2147483647 - 1,
       -2147483644, 0},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings;
    settings.edtwenbenkuan = c.keywordWidth;
    settings.edtanniukuan = c.buttonWidth;
    settings.cbbxiankuan = c.border;
    settings.edtwenbentukuan = c.imageWidth;
    settings.edtzidingyigao = c.blockHeight;
    settings.edtdingbianju = c.top;
    settings.edtyoubianju = c.right;
    ExpectPlacement(ComputePlacement(settings), c.boxWidth, c.boxTop, c.boxRight);
  }
}

TEST(ComputePlacement, IgnoresTheFieldsItDoesNotRead) {
  TSearchBoxSettings settings;
  settings.edtgaodu = "abc";
  settings.edtzidingyikuan = "wide";
  ExpectPlacement(ComputePlacement(settings), 275, 155, 0);
}

// Fields i and every later one are bad at once; field i must be the one named.
TEST(ComputePlacement, ReportsTheFirstFailingFieldInReadingOrder) {
  std::string TSearchBoxSettings::*const kOrder[] = {
      &TSearchBoxSettings::edtwenbenkuan,  &TSearchBoxSettings::edtanniukuan,
      &TSearchBoxSettings::cbbxiankuan,    &TSearchBoxSettings::edtwenbentukuan,
      &TSearchBoxSettings::edtzidingyigao, &TSearchBoxSettings::edtdingbianju,
      &TSearchBoxSettings::edtyoubianju,
  };
  const char *const kBad[] = {"w ", "b-1", "2px", "\t30", "1.5e2", "", "abc"};
  for (std::size_t first = 0; first < std::size(kOrder); ++first) {
    SCOPED_TRACE("first bad field #" + std::to_string(first));
    TSearchBoxSettings settings;
    for (std::size_t i = first; i < std::size(kOrder); ++i) settings.*kOrder[i] = kBad[i];
    try {
      ComputePlacement(settings);
      ADD_FAILURE() << "no failure";
    } catch (const markup::MarkupError &e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("'") + kBad[first] + "' is not a valid integer value");
    }
  }
}

}  // namespace
