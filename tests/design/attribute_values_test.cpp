#include "design/attribute_values.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace design {
namespace {

TEST(ParseNumberList, ReadsCoordsAsBrowsersDo) {
  struct Case {
    const char *text;
    std::vector<double> numbers;
    bool clean;
  };
  const Case kCases[] = {
      {"10,20,30,40", {10, 20, 30, 40}, true},
      {" 10, 20 ,30;40 ", {10, 20, 30, 40}, true},
      {"1 1 9 1 5 9", {1, 1, 9, 1, 5, 9}, true},
      {"-5,.5,2.25,1e2,3E-1", {-5, 0.5, 2.25, 100, 0.3}, true},
      // Each the nearest double to what is written, short or long.
      {"0.1,2.675,-99999.99999,0.00000000000001,123456789012345", {0.1, 2.675, -99999.99999, 1e-14, 123456789012345},
       true},
      {"0.000000000000001,1234567890123456.5,0.30000000000000004", {1e-15, 1234567890123456.5, 0.30000000000000004},
       true},
      {"-0", {0}, true},
      {"5.", {5}, true},
      {"", {}, true},
      {" ,;", {}, true},
      // Garbage before a number is skipped, after it ignored.
      {"10px,x20,,.5", {10, 20, 0.5}, false},
      {"+5", {5}, false},
      // A number that cannot be read counts as 0.
      {"1,-,3", {1, 0, 3}, false},
      {"1,.,3", {1, 0, 3}, false},
      {"1,2,3,4 px", {1, 2, 3, 4, 0}, false},
      {"1e999", {0}, false},
      {"1e-999", {0}, true},
      // Full-width digits are not ASCII digits: garbage.
      {"１２", {0}, false},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.text);
    const NumberList list = ParseNumberList(c.text);
    EXPECT_EQ(list.numbers, c.numbers);
    EXPECT_EQ(list.clean, c.clean);
  }
}

TEST(DecodeAttributeValue, DecodesTheCommonReferences) {
  struct Case {
    const char *raw;
    const char *text;
  };
  const Case kCases[] = {
      {"a&amp;b&#44;c&copy;", "a&b,c&copy;"},
      {"&lt;&gt;&quot;&apos;&nbsp;", "<>\"'\xC2\xA0"},
      {"&#x4E2D;&#20013", "中中"},
      {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"&#128;&#x81;", "\xE2\x82\xAC\xC2\x81"},
      // Without ";" only before what cannot continue a name.
      {"?a=1&amp=2&ampx&amp", "?a=1&amp=2&ampx&"},
      {"&apos &#; &#x; &", "&apos &#; &#x; &"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(DecodeAttributeValue(c.raw), c.text);
  }
}

// Each row: a raw value, then for each byte of its decoded text and one
// past the end, the raw offset it comes from.
TEST(RawOffset, MapsTheDecodedValueBackOntoTheBytesWritten) {
  struct Case {
    const char *raw;
    std::vector<std::size_t> offsets;
  };
  const Case kCases[] = {
      {"", {0}},
      {"abc", {0, 1, 2, 3}},
      {"a&amp;b&#44;c", {0, 1, 6, 7, 12, 13}},
      // A character of several bytes comes whole from its reference.
      {"&#x4E2D;x", {0, 0, 0, 8, 9}},
      {"&quot;a.jpg&quot", {0, 6, 7, 8, 9, 10, 11, 16}},
      // An "&" that starts no reference is a byte like the others.
      {"a&b&", {0, 1, 2, 3, 4}},
      {"中&lt;", {0, 1, 2, 3, 7}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.raw);
    const std::string decoded = DecodeAttributeValue(c.raw);
    ASSERT_EQ(decoded.size() + 1, c.offsets.size());
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      EXPECT_EQ(RawOffset(c.raw, i), c.offsets[i]) << "decoded offset " << i;
    }
    EXPECT_EQ(RawOffset(c.raw, decoded.size() + 5), std::string_view(c.raw).size());
  }
}

TEST(EscapeAttributeValue, EscapesWhatEndsOrStartsMarkup) {
  EXPECT_EQ(EscapeAttributeValue("a?x=1&y=\"2\"<b>'中'"), "a?x=1&amp;y=&quot;2&quot;&lt;b>'中'");
  EXPECT_EQ(DecodeAttributeValue(EscapeAttributeValue("&amp;\"<")), "&amp;\"<");
}

}  // namespace
}  // namespace design
