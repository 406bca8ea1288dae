#include "design/design_traits.h"

#include <gtest/gtest.h>

#include <string>

namespace design {
namespace {

markup::TSearchBoxSettings Design(const char *shop, const std::string &code) {
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = shop;
  settings.mmozidingyi = code;
  return settings;
}

TEST(TraitsOf, ShopAndFirstImageOrWords) {
  struct Case {
    const char *name;
    const char *shop;
    const char *code;
    const char *expectedShop;
    const char *expectedSample;
  };
  const Case kCases[] = {
      {"the example", "https://shop.example.com/", "<p>春季&amp;新品</p>\r\n<img src=\"images/slice_01.jpg?v=2\">",
       "shop.example.com", "slice_01.jpg"},
      {"words without an image", "http://myshop.taobao.com", "<p>春季&amp;新品</p>", "myshop.taobao.com",
       "春季&新品"},
      {"scheme in capitals, spaces around", "  HTTPS://A.example.com//  ", "x", "A.example.com", "x"},
      {"no scheme", "shop.example.com", "", "shop.example.com", ""},
      {"a fragment and backslashes", "s", "<IMG SRC='C:\\切图\\banner_02.png#top'>", "s", "banner_02.png"},
      {"an image without src, then one", "s", "<img alt=a><img src=b.gif>", "s", "b.gif"},
      {"an image given as data passed over", "s", "<img src=\" data:image/png;base64,AAA\"><img src=/c.jpg>",
       "s", "c.jpg"},
      {"only data images: the words", "s", "<img src=data:x>Hi", "s", "Hi"},
      {"an address ending in a slash", "s", "<img src=\"https://img.example.com/a/\">", "s", "a"},
      {"comments, scripts and styles are not words", "s",
       "<!-- <p>no</p> --><script>var a='<p>';</script><style>p{}</style><!DOCTYPE html>Hello <b>world</b>", "s",
       "Hello world"},
      {"line breaks and no-break spaces are spaces", "s", "<p>a&nbsp;\r\n\tb</p>\r\n<p>c</p>", "s", "a b c"},
      {"a tag the text ends in", "s", "words <img src=\"x.jpg", "s", "words"},
      {"a lone < is text", "s", "1 < 2", "s", "1 < 2"},
      {"cut after 32 characters", "s", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三", "s",
       "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二…"},
      {"a line break inside an address", "s", "<img src=\"a/banner_\r\n01.jpg\">", "s", "banner_01.jpg"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const DesignTraits traits = TraitsOf(Design(c.shop, c.code));
    EXPECT_EQ(traits.shop, c.expectedShop);
    EXPECT_EQ(traits.sample, c.expectedSample);
  }
}

TEST(TraitsOf, TheDefaultsShowTheirShopAndBanner) {
  const DesignTraits traits = TraitsOf(markup::TSearchBoxSettings());
  EXPECT_FALSE(traits.shop.empty());
  EXPECT_EQ(traits.shop.find("://"), std::string::npos);
  EXPECT_NE(std::string(markup::DefaultCustomImageUrl).find(traits.sample), std::string::npos);
  EXPECT_NE(traits.sample.find('.'), std::string::npos);
}

TEST(ShortTrait, SpacesRunTogetherAndCutAtCharacters) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string full(MaxTraitCharacters, 'a');
  const std::string oneShort(MaxTraitCharacters - 1, 'a');
  const Case kCases[] = {
      {"  a \r\n b ", "a b"},
      {"\x01x\x7Fy", "x y"},
      {full, full},
      {full + " ", full},
      {full + "b", full + "…"},
      {oneShort + " b", oneShort + "…"},
      {oneShort + "😀", oneShort + "😀"},
      {full + "😀", full + "…"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortTrait(c.text), c.expected);
  }
}

// Only the start of a long text is read for its words.
TEST(TraitsOf, ALongTextIsReadOnlyAtItsStart) {
  const std::string spaces(1 << 20, ' ');
  EXPECT_EQ(TraitsOf(Design("s", "<p>early" + spaces + "late")).sample, "early");
  EXPECT_EQ(TraitsOf(Design("s", spaces + "late<p>next")).sample, "next");
}

}  // namespace
}  // namespace design
