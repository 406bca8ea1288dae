#include "markup/read_integer.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markup/markup_error.h"

namespace {

using markup::IntToStr;
using markup::MarkupError;
using markup::ReadInteger;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ReadCase {
  std::string text;
  std::int32_t value;
};

TEST(ReadInteger, AcceptsTheDocumentedForms) {
  const ReadCase kCases[] = {
      {"35", 35},
      {" 35", 35},
      {"   35", 35},
      {"+12", 12},
      {"-7", -7},
      {" -7", -7},
      {"0", 0},
      {"-0", 0},
      {"+0", 0},
      {"007", 7},
      {"-007", -7},
      {"$1F", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"$aBcD", 0xABCD},
      {"+$1F", 31},
      {"-$10", -16},
      {" -0x10", -16},
      {"0x0", 0},
      {"$0", 0},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"0000000000002147483647", kMax},
      {"-0000000000002147483648", kMin},
      {"$7FFFFFFF", kMax},
      {"$80000000", kMin},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", kMin},
      {"$000000001", 1},
      {"0x0000000000FFFFFFFF", -1},
  };
  for (const ReadCase &c : kCases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    try {
      EXPECT_EQ(ReadInteger(c.text), c.value);
    } catch (const MarkupError &e) {
      ADD_FAILURE() << "threw: " << e.what();
    }
  }
}

TEST(ReadInteger, RefusesEverythingElseQuotingTheWholeText) {
  const std::string kTexts[] = {
      "",
      " ",
      "35 ",
      "\t35",
      "35\t",
      "- 5",
      "+ 5",
      "--5",
      "+-5",
      "-",
      "+",
      "$",
      "0x",
      "0X",
      "x",
      "-$",
      "$ 1",
      "$-1",
      "0x-1",
      "00x1F",
      "0$1F",
      "$1G",
      "0x1g",
      "1F",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "$100000000",
      "$1FFFFFFFF",
      "-$100000000",
      "12px",
      "1.5",
      "1e3",
      "1,000",
      "\xEF\xBC\x93\xEF\xBC\x95",  // full-width 3 and 5
      "abc",
  };
  for (const std::string &text : kTexts) {
    SCOPED_TRACE("text: \"" + text + "\"");
    try {
      const std::int32_t value = ReadInteger(text);
      ADD_FAILURE() << "read as " << value;
    } catch (const MarkupError &e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(ReadInteger, MessageShowsTrailingBlankAndEmptyText) {
  EXPECT_EQ(markup::InvalidIntegerMessage("35 "), "'35 ' is not a valid integer value");
  EXPECT_EQ(markup::InvalidIntegerMessage(""), "'' is not a valid integer value");
  EXPECT_EQ(markup::InvalidIntegerMessage("热搜"), "'热搜' is not a valid integer value");
  try {
    ReadInteger("35 ");
    ADD_FAILURE() << "\"35 \" was read";
  } catch (const MarkupError &e) {
    EXPECT_STREQ(e.what(), "'35 ' is not a valid integer value");
  }
}

TEST(ReadInteger, MessageKeepsANulByteOfTheText) {
  const std::string text("3\0" "5", 3);
  try {
    ReadInteger(text);
    ADD_FAILURE() << "a text with a NUL byte was read";
  } catch (const MarkupError &e) {
    EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
  }
}

std::vector<std::int32_t> RoundTripValues() {
  std::vector<std::int32_t> values = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<std::int32_t> small(-100000, 100000);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(any(random));
    values.push_back(small(random));
  }
  return values;
}

TEST(ReadInteger, ReadsBackWhatIntToStrWrites) {
  for (std::int32_t value : RoundTripValues()) {
    const std::string text = IntToStr(value);
    ASSERT_EQ(ReadInteger(text), value) << text;
    ASSERT_EQ(ReadInteger(" " + text), value) << text;
  }
}

TEST(ReadInteger, ReadsEightHexDigitsAsTwosComplement) {
  for (std::int32_t value : RoundTripValues()) {
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    ASSERT_EQ(ReadInteger(text), value) << text;
  }
}

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(7), "7");
  EXPECT_EQ(IntToStr(-16), "-16");
  EXPECT_EQ(IntToStr(1000000), "1000000");
  EXPECT_EQ(IntToStr(kMax), "2147483647");
  EXPECT_EQ(IntToStr(kMin), "-2147483648");
  for (std::int32_t value : RoundTripValues()) {
    ASSERT_EQ(IntToStr(value), std::to_string(value));
  }
}

TEST(WrapArithmetic, WrapsAroundIn32Bits) {
  EXPECT_EQ(markup::WrapAdd(kMax, 1), kMin);
  EXPECT_EQ(markup::WrapAdd(kMin, -1), kMax);
  EXPECT_EQ(markup::WrapAdd(200, 75), 275);
  EXPECT_EQ(markup::WrapSub(kMin, 1), kMax);
  EXPECT_EQ(markup::WrapSub(0, kMin), kMin);
  EXPECT_EQ(markup::WrapSub(0, 30), -30);
  EXPECT_EQ(markup::WrapMul(4, 2), 8);
  EXPECT_EQ(markup::WrapMul(-3, 7), -21);
  EXPECT_EQ(markup::WrapMul(0x40000000, 4), 0);
  EXPECT_EQ(markup::WrapMul(0x40000000, 2), kMin);
  EXPECT_EQ(markup::WrapMul(kMin, -1), kMin);
  EXPECT_EQ(markup::WrapMul(kMax, 2), -2);
}

}  // namespace
