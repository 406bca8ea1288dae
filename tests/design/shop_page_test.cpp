#include "design/shop_page.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "markup/commands.h"
#include "markup/preview_page.h"
#include "markup/settings.h"

namespace {

using markup::TSearchBoxSettings;

constexpr std::string_view kBackground = "https://img.example.com/背景.png";

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << from << " is not once in the expected page";
    return text;
  }
  return text.replace(at, from.size(), to);
}

// The expected page of data/shop_page.html: the shop's rules and the
// module's wrapper around what the extract-code button copies.
std::string ExpectedPage(const TSearchBoxSettings &settings, std::string_view width) {
  const std::string path = std::string(SEARCHBOX_TEST_DATA_DIR) + "/shop_page.html";
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_FALSE(text.empty()) << "cannot read " << path;
  const std::string copied = markup::ExtractCode(settings, markup::StartPreview(settings).searchBoxCode);
  text = Replaced(std::move(text), "@BACKGROUND@", kBackground);
  text = Replaced(std::move(text), "@WIDTH@", width);
  return Replaced(std::move(text), "@COMBINED@", copied);
}

design::ShopPage PageOf(const TSearchBoxSettings &settings) {
  return design::BuildShopPage(markup::StartPreview(settings), kBackground);
}

TEST(BuildShopPage, WrapsTheCopiedCodeInThePageAtTheDefaults) {
  const TSearchBoxSettings settings;
  EXPECT_EQ(PageOf(settings).text, ExpectedPage(settings, "950"));
}

TEST(BuildShopPage, TheColumnTakesTheBlockWidthTheShopReads) {
  TSearchBoxSettings settings;
  settings.edtzidingyikuan = "750";
  settings.mmozidingyi = "<p>侧边</p>\r\n";
  EXPECT_EQ(PageOf(settings).text, ExpectedPage(settings, "750"));
}

TEST(BuildShopPage, SaysWhereTheBoxStandsWhateverTheBlockHolds) {
  TSearchBoxSettings settings;
  // A block that writes the box's own pieces and leaves a div open.
  settings.mmozidingyi = "<div style=\"width:275px; height:35px;\"></div></div><div>\r\n";
  settings.edtgaodu = "35\">";
  const markup::PreviewStart start = markup::StartPreview(settings);
  const design::ShopPage page = design::BuildShopPage(start, kBackground);
  EXPECT_EQ(page.box.style, markup::BuildBoxStyle(start.settings, start.placement));
  EXPECT_EQ(page.box.content, start.searchBoxCode);
  EXPECT_EQ(page.text.substr(page.box.styleAt, page.box.style.size()), page.box.style);
  EXPECT_EQ(page.text.substr(page.box.contentAt, page.box.content.size()), page.box.content);
  EXPECT_EQ(page.text.substr(page.box.styleAt - 12, 12), "<div style=\"");
  EXPECT_EQ(page.text.substr(page.box.styleAt + page.box.style.size(), 2), "\">");
}

// Two designs that differ in the search box's fields give pages that
// differ only within their boxes: the pane changes them in place.
TEST(BuildShopPage, BoxFieldsChangeOnlyTheBox) {
  const TSearchBoxSettings base;
  const struct {
    const char *name;
    std::string TSearchBoxSettings::*field;
    const char *text;
  } kCases[] = {
      {"hot words", &TSearchBoxSettings::edtreci, "连衣裙|外套"},
      {"top margin", &TSearchBoxSettings::edtdingbianju, "40"},
      {"right margin", &TSearchBoxSettings::edtyoubianju, "-12"},
      {"box height", &TSearchBoxSettings::edtgaodu, "50"},
      {"border width", &TSearchBoxSettings::cbbxiankuan, "2"},
  };
  const design::ShopPage a = PageOf(base);
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings = base;
    settings.*c.field = c.text;
    const design::ShopPage b = PageOf(settings);
    EXPECT_NE(a.text, b.text);
    EXPECT_EQ(a.text.substr(0, a.box.styleAt), b.text.substr(0, b.box.styleAt));
    const std::size_t aBetween = a.box.styleAt + a.box.style.size();
    const std::size_t bBetween = b.box.styleAt + b.box.style.size();
    EXPECT_EQ(a.text.substr(aBetween, a.box.contentAt - aBetween), b.text.substr(bBetween, b.box.contentAt - bBetween));
    EXPECT_EQ(a.text.substr(a.box.contentAt + a.box.content.size()), b.text.substr(b.box.contentAt + b.box.content.size()));
  }
}

TEST(ShopColumnWidth, ReadsTheWidthAsAStyleSheetDoes) {
  const struct {
    const char *text;
    std::int64_t width;
  } kCases[] = {
      {"950", 950},  {"750", 750},    {"  +190", 190}, {"0", 0},           {"", 950},
      {"950px", 950}, {"-10", 950},   {"$3B6", 950},  {"12 ", 950},       {"99999999999999999999", 1000000},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(design::ShopColumnWidth(c.text), c.width);
  }
}

TEST(DrawnBoxOf, TheMarginsPlaceTheFormAndTheBordersWidenIt) {
  const struct {
    const char *name;
    const char *border;
    const char *imageWidth;
    const char *height;
    design::DrawnBox box;
  } kCases[] = {
      {"defaults", "0", "0", "35", {0, 0, 275, 35}},
      {"border 2", "2", "0", "35", {0, 0, 279, 39}},
      {"input image inside the input's width", "1", "30", "50", {0, 0, 277, 52}},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings;
    settings.cbbxiankuan = c.border;
    settings.edtwenbentukuan = c.imageWidth;
    settings.edtgaodu = c.height;
    const design::DrawnBox box = design::DrawnBoxOf(markup::ReadPreviewNumbers(settings));
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
  }
  TSearchBoxSettings moved;
  moved.edtyoubianju = "100";
  moved.edtdingbianju = "-2147483648";
  const design::DrawnBox box = design::DrawnBoxOf(markup::ReadPreviewNumbers(moved));
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.top, -2147483648LL);
}

}  // namespace
