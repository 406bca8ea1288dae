#include "markup/search_box.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_text.h"
#include "markup/settings.h"

namespace {

using markup::BuildHotWordRow;
using markup::BuildSearchBoxCode;
using markup::SplitHotWords;
using markup::TSearchBoxSettings;
using markup_test::CountOf;
using markup_test::ExpectedText;
using markup_test::ReplaceOnce;
using Words = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Words words;
};

TEST(SplitHotWords, SplitsAtBlanksAndBars) {
  const SplitCase kCases[] = {
      {"a|b|c", {"a", "b", "c"}},
      {"a b|c", {"a", "b", "c"}},
      {"a | b", {"a", "b"}},
      {"a||b", {"a", "", "b"}},
      {"a|", {"a", ""}},
      {"a| ", {"a"}},
      {"a |", {"a", ""}},
      {"|a", {"", "a"}},
      {" |a", {"", "a"}},
      {"|", {"", ""}},
      {"a| |b", {"a", "", "b"}},
      {"   ", {}},
      {"", {}},
      {"\"a b\"|c", {"a b", "c"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"a\"b", {"a", "b"}},
      {"\"a b", {"a b"}},
      {"x\"y", {"x\"y"}},
      {"\"\"", {""}},
      {"\"a|b\"", {"a|b"}},
      {"a\"b c\"", {"a\"b", "c\""}},
      {"a \"b c\"", {"a", "b c"}},
      {"a|\"b|c\"", {"a", "b|c"}},
      {"\"a\" |b", {"a", "b"}},
      {"\"a\"|", {"a", ""}},
      {"Lumaset|Trivane|Qorvex360", {"Lumaset", "Trivane", "Qorvex360"}},
  };
  for (const SplitCase &c : kCases) {
    SCOPED_TRACE("text: [" + c.text + "]");
    EXPECT_EQ(SplitHotWords(c.text), c.words);
  }
}

TEST(SplitHotWords, BlanksAreTheCodesOneToThirtyTwo) {
  const SplitCase kCases[] = {
      {"a\tb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"\x01" "a\x1F", {"a"}},
      {"a\x1F|\x01" "b", {"a", "b"}},
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
      {"a!b", {"a!b"}},
      {"a\x7F" "b", {"a\x7F" "b"}},
  };
  for (const SplitCase &c : kCases) {
    SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " bytes: [" + c.text + "]");
    EXPECT_EQ(SplitHotWords(c.text), c.words);
  }
}

TEST(SplitHotWords, KeepsMultiByteCharactersWhole) {
  const SplitCase kCases[] = {
      {"热搜|店铺", {"热搜", "店铺"}},
      {"店铺|", {"店铺", ""}},
      {"热搜 店铺|女装", {"热搜", "店铺", "女装"}},
      {"\"中文\"|b", {"中文", "b"}},
      {"é|ü", {"é", "ü"}},
  };
  for (const SplitCase &c : kCases) {
    SCOPED_TRACE("text: [" + c.text + "]");
    EXPECT_EQ(SplitHotWords(c.text), c.words);
  }
}

// One hot-word link, from its pieces.
std::string Link(const TSearchBoxSettings &settings, const std::string &word) {
  return "<a style=\"text-decoration:none;color:" + settings.edtrecise + "\" href=\"" +
         settings.edtdizhi + "/search.htm?keyword=" + word + "\" target=\"_blank\">" + word +
         "</a>&nbsp;";
}

std::string RowOpening(const TSearchBoxSettings &settings) {
  return "<div style=\"font-size:12px;margin-top:5px;color:" + settings.edtrecise + "\">热搜：";
}

const char kEmptyRow[] = "<div style=\"font-size:12px;margin-top:5px;\"></div>\r\n";

TEST(BuildHotWordRow, PutsOneLinkOnEachLine) {
  TSearchBoxSettings settings;
  settings.edtrecise = "#123456";
  settings.edtdizhi = "http://a.example.com";
  settings.edtreci = "x|y";
  EXPECT_EQ(BuildHotWordRow(settings), RowOpening(settings) + Link(settings, "x") + "\r\n" +
                                           Link(settings, "y") + "\r\n</div>\r\n");
}

TEST(BuildHotWordRow, EmptyFieldGivesTheFixedDiv) {
  TSearchBoxSettings settings;
  settings.edtreci = "";
  EXPECT_EQ(BuildHotWordRow(settings), kEmptyRow);
}

TEST(BuildHotWordRow, BlanksOnlyGiveTheLabelWithoutLinks) {
  TSearchBoxSettings settings;
  settings.edtreci = "  \t ";
  EXPECT_EQ(BuildHotWordRow(settings), RowOpening(settings) + "</div>\r\n");
}

TEST(BuildHotWordRow, LoneBarGivesTwoEmptyLinks) {
  TSearchBoxSettings settings;
  settings.edtreci = "|";
  const std::string empty = Link(settings, "");
  EXPECT_EQ(BuildHotWordRow(settings),
            RowOpening(settings) + empty + "\r\n" + empty + "\r\n</div>\r\n");
  EXPECT_EQ(CountOf(empty, "/search.htm?keyword=\""), 1u);
}

TEST(BuildHotWordRow, WritesWordsUnescaped) {
  TSearchBoxSettings settings;
  settings.edtreci = "a&b|<i>|x\"y|热搜";
  const std::string row = BuildHotWordRow(settings);
  EXPECT_EQ(row, RowOpening(settings) + Link(settings, "a&b") + "\r\n" + Link(settings, "<i>") +
                     "\r\n" + Link(settings, "x\"y") + "\r\n" + Link(settings, "热搜") +
                     "\r\n</div>\r\n");
  EXPECT_EQ(CountOf(row, "keyword=x\"y\" target"), 1u);
  EXPECT_EQ(CountOf(row, "keyword=热搜\""), 1u);
}

TEST(BuildSearchBoxCode, MatchesTheExpectedTextAtTheDefaults) {
  EXPECT_EQ(BuildSearchBoxCode(TSearchBoxSettings()), ExpectedText("search_box_default.html"));
}

// The form part of the expected default code, without the hot-word row.
std::string DefaultForm() {
  const std::string code = ExpectedText("search_box_default.html");
  return code.substr(0, code.find("</form>") + 7);
}

TEST(BuildSearchBoxCode, EmptyHotWordsGiveOneLine) {
  TSearchBoxSettings settings;
  settings.edtreci = "";
  EXPECT_EQ(BuildSearchBoxCode(settings), DefaultForm() + kEmptyRow);
}

TEST(BuildSearchBoxCode, BlankHotWordsGiveLabelOnly) {
  TSearchBoxSettings settings;
  settings.edtreci = " ";
  EXPECT_EQ(BuildSearchBoxCode(settings), DefaultForm() + RowOpening(settings) + "</div>\r\n");
}

TEST(BuildSearchBoxCode, NarrowsTheKeywordInputByTheImageWidth) {
  struct Case {
    const char *keywordWidth;
    const char *imageWidth;
    const char *width;
  };
  const Case kCases[] = {
      {"200", "30", "170"},
      {"200", "210", "-10"},
      {" 200", "$1E", "170"},
      {"2147483647", "-1", "-2147483648"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(std::string(c.keywordWidth) + " - " + c.imageWidth);
    TSearchBoxSettings settings;
    settings.edtwenbenkuan = c.keywordWidth;
    settings.edtwenbentukuan = c.imageWidth;
    std::string expected = ExpectedText("search_box_default.html");
    expected = ReplaceOnce(expected, "width:200px;line-height", std::string("width:") + c.width +
                                                                    "px;line-height");
    expected = ReplaceOnce(expected, "padding-left:0px;",
                           std::string("padding-left:") + c.imageWidth + "px;");
    EXPECT_EQ(BuildSearchBoxCode(settings), expected);
  }
}

TEST(BuildSearchBoxCode, UsesTheHeightTextAsTyped) {
  TSearchBoxSettings settings;
  settings.edtgaodu = "abc";
  EXPECT_EQ(BuildSearchBoxCode(settings),
            markup_test::ReplaceAll(ExpectedText("search_box_default.html"), "height:35px",
                                    "height:abcpx"));
  EXPECT_EQ(CountOf(BuildSearchBoxCode(settings), "height:abcpx"), 3u);
}

TEST(BuildSearchBoxCode, TrailingSlashDoublesBeforeSearch) {
  TSearchBoxSettings settings;
  settings.edtdizhi = "http://a.example.com/";
  const std::string code = BuildSearchBoxCode(settings);
  EXPECT_EQ(CountOf(code, "http://a.example.com//search.htm?search=y&v=1\""), 1u);
  EXPECT_EQ(CountOf(code, "http://a.example.com//search.htm?keyword="), 3u);
}

TEST(BuildSearchBoxCode, PutsEverySettingInUnchanged) {
  TSearchBoxSettings settings;
  settings.edtguanjianzi = "女装 & \"新品\"";
  settings.edtanniuwenzi = "<b>搜</b>";
  settings.edtsexi = "red";
  settings.cbbxiankuan = " 2";
  settings.edtwenbenbeijing = "a.png";
  settings.edtanniubeijing = "b.png";
  settings.edtwenbense = "blue";
  settings.edtguanjianzise = "gray";
  settings.edtwenzise = "white";
  settings.edtanniukuan = "$50";
  std::string expected = DefaultForm();
  expected = ReplaceOnce(expected, "value=\"Qorvex360\"", "value=\"女装 & \"新品\"\"");
  expected = ReplaceOnce(expected, "value=\"Search\"", "value=\"<b>搜</b>\"");
  expected = ReplaceOnce(expected, "border:#f30 0px solid", "border:red  2px solid");
  expected = ReplaceOnce(expected, "border:0px solid #f30", "border: 2px solid red");
  expected = ReplaceOnce(expected, "url(none) #fff", "url(a.png) blue");
  expected = ReplaceOnce(expected, "url(none) #f30", "url(b.png) red");
  expected = ReplaceOnce(expected, "color:#ccc", "color:gray");
  expected = ReplaceOnce(expected, "color:#fff", "color:white");
  expected = ReplaceOnce(expected, "width:75px", "width:$50px");
  const std::string code = BuildSearchBoxCode(settings);
  EXPECT_EQ(code.substr(0, expected.size()), expected);
  EXPECT_EQ(code.substr(expected.size()), BuildHotWordRow(settings));
}

}  // namespace
