#include "markup/preview_page.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "expected_text.h"
#include "markup/commands.h"
#include "markup/line_list.h"
#include "markup/markup_error.h"
#include "markup/placement.h"
#include "markup/search_box.h"
#include "markup/settings.h"

namespace {

using markup::BuildCombinedCode;
using markup::BuildPreviewBox;
using markup::BuildPreviewPage;
using markup::ComputePlacement;
using markup::LineListText;
using markup::TSearchBoxSettings;
using markup_test::CountOf;
using markup_test::ExpectedText;
using markup_test::ReplaceOnce;

std::string PreviewFile(const TSearchBoxSettings &settings) {
  return LineListText(BuildPreviewPage(settings, ComputePlacement(settings)));
}

std::string WithoutLastBreak(const std::string &text) {
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  return text.substr(0, text.size() - 2);
}

TEST(BuildPreviewPage, MatchesTheExpectedFileAtTheDefaults) {
  const TSearchBoxSettings settings;
  const std::string expected = ExpectedText("preview_file_default.html");
  const std::string page = BuildPreviewPage(settings, ComputePlacement(settings));
  EXPECT_EQ(page, WithoutLastBreak(expected));
  EXPECT_EQ(LineListText(page), expected);
}

TEST(BuildPreviewPage, UsesTheGivenBackground) {
  const TSearchBoxSettings settings;
  const std::string expected =
      ReplaceOnce(ExpectedText("preview_file_default.html"),
                  "url(" + std::string(markup::PreviewBackgroundUrl) + ")", "url(bg/蓝.png)");
  EXPECT_EQ(BuildPreviewPage(settings, ComputePlacement(settings), "bg/蓝.png"),
            WithoutLastBreak(expected));
}

TEST(BuildPreviewPage, BorderWidthNarrowsOnlyThePreviewInput) {
  TSearchBoxSettings settings;
  settings.cbbxiankuan = "2";
  std::string expected = ExpectedText("preview_file_default.html");
  expected = ReplaceOnce(expected, "width:275px;", "width:283px;");
  expected = ReplaceOnce(expected, "right:0px;", "right:-4px;");
  expected = ReplaceOnce(expected, "border:#f30 0px solid; width:200px;",
                         "border:#f30 2px solid; width:196px;");
  expected = ReplaceOnce(expected, "border:0px solid #f30", "border:2px solid #f30");
  EXPECT_EQ(PreviewFile(settings), expected);
  EXPECT_EQ(CountOf(markup::BuildSearchBoxCode(settings), "width:200px;line-height"), 1u);
}

TEST(BuildPreviewPage, ImageWidthMovesTheBoxButNotThePreviewInput) {
  TSearchBoxSettings settings;
  settings.edtwenbentukuan = "30";
  std::string expected = ExpectedText("preview_file_default.html");
  expected = ReplaceOnce(expected, "width:275px;", "width:305px;");
  expected = ReplaceOnce(expected, "right:0px;", "right:-30px;");
  expected = ReplaceOnce(expected, "padding-left:0px;", "padding-left:30px;");
  EXPECT_EQ(PreviewFile(settings), expected);
  EXPECT_EQ(CountOf(markup::BuildSearchBoxCode(settings), "width:170px;line-height"), 1u);
}

TEST(BuildPreviewPage, NegativeTopFollowsTheFixedMinus) {
  TSearchBoxSettings settings;
  settings.edtdingbianju = "200";
  EXPECT_EQ(PreviewFile(settings), ReplaceOnce(ExpectedText("preview_file_default.html"),
                                               "top:-155px;", "top:--45px;"));
}

TEST(BuildPreviewPage, ButtonHeightIsReadAndRewritten) {
  for (const char *height : {" 35", "+35", "035", "$23", "0x23"}) {
    SCOPED_TRACE(std::string("edtgaodu: \"") + height + "\"");
    TSearchBoxSettings settings;
    settings.edtgaodu = height;
    std::string expected = ExpectedText("preview_file_default.html");
    expected = ReplaceOnce(expected, "width:275px; height:35px;",
                           std::string("width:275px; height:") + height + "px;");
    expected = ReplaceOnce(expected, "width:200px; height:35px;",
                           std::string("width:200px; height:") + height + "px;");
    EXPECT_EQ(PreviewFile(settings), expected);
    EXPECT_EQ(CountOf(PreviewFile(settings), ";width:75px;height:35px; background"), 1u);
  }
}

TEST(BuildPreviewPage, FailsOnAHeightThatIsNoNumber) {
  for (const char *height : {"abc", "35 ", "", "35px"}) {
    SCOPED_TRACE(std::string("edtgaodu: \"") + height + "\"");
    TSearchBoxSettings settings;
    settings.edtgaodu = height;
    const markup::Placement placement = ComputePlacement(settings);
    try {
      BuildPreviewPage(settings, placement);
      ADD_FAILURE() << "no failure";
    } catch (const markup::MarkupError &e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("'") + height + "' is not a valid integer value");
    }
  }
}

TEST(BuildPreviewPage, WrapsTheEmptyHotWordRow) {
  TSearchBoxSettings settings;
  settings.edtreci = "";
  const std::string page = BuildPreviewPage(settings, ComputePlacement(settings));
  const std::string tail =
      "</form><div style=\"font-size:12px;margin-top:-10px;\">"
      "<div style=\"font-size:12px;margin-top:5px;\"></div>\r\n</div>\r\n</div></div>";
  ASSERT_GE(page.size(), tail.size());
  EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
}

TEST(BuildPreviewPage, KeepsCustomCodeBreaksUntilTheFileIsWritten) {
  TSearchBoxSettings settings;
  settings.mmozidingyi = "<p>\n店铺</p>";
  const std::string page = BuildPreviewPage(settings, ComputePlacement(settings));
  EXPECT_EQ(CountOf(page, "overflow:hidden\"><p>\n店铺</p><div style=\"width:275px;"), 1u);
  EXPECT_EQ(CountOf(LineListText(page), "overflow:hidden\"><p>\r\n店铺</p><div style=\"width:275px;"),
            1u);
}

TEST(BuildPreviewBox, GivesTheBoxOfTheExpectedFileAtTheDefaults) {
  const TSearchBoxSettings settings;
  const std::string expected = ExpectedText("preview_file_default.html");
  const markup::PreviewBox box =
      BuildPreviewBox(settings, ComputePlacement(settings), expected.size());
  EXPECT_EQ(box.style, "width:275px; height:35px;position:relative;top:-155px;right:0px;float:right");
  const std::string opening = "<div style=\"" + box.style + "\">";
  const std::size_t contentAt = expected.find(opening) + opening.size();
  EXPECT_EQ(CountOf(expected, opening), 1u);
  EXPECT_EQ(box.styleAt, expected.find(opening) + std::string("<div style=\"").size());
  EXPECT_EQ(box.contentAt, contentAt);
  EXPECT_EQ(box.content, expected.substr(contentAt, expected.size() - contentAt - 14));
  EXPECT_EQ(expected.substr(expected.size() - 14), "</div></div>\r\n");
}

// Whatever the box fields hold, the pieces stand at their offsets, and the
// text outside them is the same as for the default box fields.
TEST(BuildPreviewBox, PiecesStandWhereTheyAreAndNothingElseMoves) {
  struct Case {
    const char *name;
    void (*change)(TSearchBoxSettings &);
  };
  const Case kCases[] = {
      {"defaults", [](TSearchBoxSettings &) {}},
      {"quotes and a script end in the keyword",
       [](TSearchBoxSettings &s) { s.edtguanjianzi = "\"'</script><b>\\"; }},
      {"CR LF, lone CR and lone LF in the keyword",
       [](TSearchBoxSettings &s) { s.edtguanjianzi = "a\r\nb\rc\nd"; }},
      {"hot words ending with a lone CR", [](TSearchBoxSettings &s) { s.edtreci = "新款|\"a b\"\r"; }},
      {"no hot words", [](TSearchBoxSettings &s) { s.edtreci = ""; }},
      {"placement and height",
       [](TSearchBoxSettings &s) {
         s.edtdingbianju = "-20";
         s.edtyoubianju = "$10";
         s.edtgaodu = " 40";
         s.cbbxiankuan = "2";
       }},
      {"address to normalise", [](TSearchBoxSettings &s) { s.edtdizhi = "https://shop.example.com/"; }},
  };
  for (const char *custom : {"<p>店铺</p>", "a\r", "\n", ""}) {
    TSearchBoxSettings base;
    base.mmozidingyi = custom;
    const markup::PreviewStart baseStart = markup::StartPreview(base);
    const std::string basePage = markup::FinishPreview(baseStart);
    const markup::PreviewBox baseBox =
        BuildPreviewBox(baseStart.settings, baseStart.placement, basePage.size());
    for (const Case &c : kCases) {
      SCOPED_TRACE(std::string(c.name) + ", custom code \"" + custom + "\"");
      TSearchBoxSettings settings = base;
      c.change(settings);
      const markup::PreviewStart start = markup::StartPreview(settings);
      const std::string page = markup::FinishPreview(start);
      const markup::PreviewBox box = BuildPreviewBox(start.settings, start.placement, page.size());
      EXPECT_EQ(page.substr(box.styleAt, box.style.size()), box.style);
      EXPECT_EQ(page.substr(box.contentAt, box.content.size()), box.content);
      EXPECT_EQ(page.substr(0, box.styleAt), basePage.substr(0, baseBox.styleAt));
      const std::size_t styleEnd = box.styleAt + box.style.size();
      EXPECT_EQ(page.substr(styleEnd, box.contentAt - styleEnd), "\">");
      EXPECT_EQ(page.substr(box.contentAt + box.content.size()), "</div></div>\r\n");
      EXPECT_EQ(LineListText(box.content), box.content);  // every break CR LF
    }
  }
}

// The pattern the pane finds the box by matches the style the box is given,
// and reads its placement numbers back, whatever their signs.
TEST(PreviewBoxStylePattern, FindsTheBoxsStyleAndItsNumbers) {
  const std::regex pattern(markup::PreviewBoxStylePattern(), std::regex::ECMAScript);
  struct Case {
    const char *top;
    const char *right;
    const char *border;
  };
  for (const Case &c : {Case{"0", "0", "0"}, Case{"40", "-12", "2"}, Case{"300", "500", "1"}}) {
    SCOPED_TRACE(std::string(c.top) + " " + c.right + " " + c.border);
    TSearchBoxSettings settings;
    settings.edtdingbianju = c.top;
    settings.edtyoubianju = c.right;
    settings.cbbxiankuan = c.border;
    const markup::Placement placement = ComputePlacement(settings);
    const markup::PreviewBox box = BuildPreviewBox(settings, placement, 4096);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(box.style, found, pattern)) << box.style;
    EXPECT_EQ(found[1].str(), std::to_string(placement.BoxTop));
    EXPECT_EQ(found[2].str(), std::to_string(placement.BoxRight));
  }
  // Another div's style is not the box's.
  EXPECT_FALSE(std::regex_match(std::string("width:950px;height:150px;overflow:hidden"), pattern));
  EXPECT_FALSE(std::regex_match(
      std::string("width:275px; height:35px;position:relative;top:-155px;right:0px;float:right;color:red"), pattern));
}

TEST(BuildPreviewBox, FailsOnAHeightThatIsNoNumber) {
  TSearchBoxSettings settings;
  settings.edtgaodu = "35px";
  try {
    BuildPreviewBox(settings, ComputePlacement(TSearchBoxSettings()), 4096);
    ADD_FAILURE() << "no failure";
  } catch (const markup::MarkupError &e) {
    EXPECT_EQ(e.message(), "'35px' is not a valid integer value");
    EXPECT_EQ(e.field(), "edtgaodu");
  }
}

TEST(BuildCombinedCode, MatchesTheExpectedTextAtTheDefaults) {
  const TSearchBoxSettings settings;
  EXPECT_EQ(BuildCombinedCode(settings, ComputePlacement(settings),
                              ExpectedText("search_box_default.html")),
            ExpectedText("combined_default.html"));
}

TEST(BuildCombinedCode, EmptyHeldCodeClosesTheBoxAtOnce) {
  const TSearchBoxSettings settings;
  EXPECT_EQ(BuildCombinedCode(settings, ComputePlacement(settings), ""),
            ExpectedText("combined_empty_held.html"));
}

TEST(BuildCombinedCode, FramesTheHeldCodeWithTheCurrentSettings) {
  TSearchBoxSettings settings;
  settings.edtzidingyikuan = "990";
  settings.edtzidingyigao = "200";
  settings.edtdingbianju = "10";
  settings.edtyoubianju = "-3";
  settings.edtgaodu = "abc";
  settings.mmozidingyi = "<p>新</p>";
  settings.edtreci = "";
  EXPECT_EQ(BuildCombinedCode(settings, ComputePlacement(settings), "OLD\r\n"),
            "<div style=\"width:990px;height:200px;overflow:hidden\"><p>新</p>"
            "<div style=\"width:275px; height:abcpx;position:relative;top:-195px;right:-3px;"
            "float:right\">OLD\r\n</div></div>");
}

TEST(BuildCombinedCode, EmptyCustomCodeAndWrappedWidth) {
  TSearchBoxSettings settings;
  settings.mmozidingyi = "";
  settings.edtwenbenkuan = "2147483647";
  settings.edtanniukuan = "1";
  EXPECT_EQ(BuildCombinedCode(settings, ComputePlacement(settings), ""),
            "<div style=\"width:950px;height:150px;overflow:hidden\">"
            "<div style=\"width:-2147483648px; height:35px;position:relative;top:-155px;right:0px;"
            "float:right\"></div></div>");
}

}  // namespace
