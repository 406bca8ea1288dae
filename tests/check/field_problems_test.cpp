#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "check/check.h"
#include "markup/commands.h"
#include "markup/settings.h"

namespace {

using check::Problem;
using check::Severity;
using markup::TSearchBoxSettings;

// What the extract-code button copies after a preview.
std::string CopiedCode(const TSearchBoxSettings &settings) {
  return markup::ExtractCode(settings, markup::StartPreview(settings).searchBoxCode);
}

// Line and column of `offset` in an ASCII text whose lines end with CR LF.
std::pair<int, int> PlaceIn(const std::string &text, std::size_t offset) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos && at < offset; at = text.find("\r\n", at + 2)) {
    ++line;
    lineStart = at + 2;
  }
  return {line, static_cast<int>(offset - lineStart) + 1};
}

// The settings' problems other than the insecure form, which the default
// address always has.
std::vector<Problem> ProblemsBesideTheForm(const TSearchBoxSettings &settings) {
  std::vector<Problem> problems;
  for (const Problem &problem : check::CheckDesign(settings)) {
    if (problem.code != "insecure-form") problems.push_back(problem);
  }
  return problems;
}

struct FieldCase {
  const char *name;
  std::vector<std::pair<std::string TSearchBoxSettings::*, std::string>> fields;
  const char *code;
  Severity severity;
  const char *field;
  const char *use;  // where the copied code uses the field, found by what precedes it; nullptr: 1:1
  std::size_t skip;  // characters of `use` before the field's text
  int length;
};

const FieldCase kFieldCases[] = {
    {"height with its unit, copied as it stands", {{&TSearchBoxSettings::edtgaodu, "36px"}}, "bad-number",
     Severity::Error, "edtgaodu", "px; height:36px", 11, 4},
    {"block width with its unit", {{&TSearchBoxSettings::edtzidingyikuan, "950px"}}, "bad-number", Severity::Error,
     "edtzidingyikuan", "<div style=\"width:950px", 18, 5},
    {"button width in hexadecimal: read, but copied as it stands", {{&TSearchBoxSettings::edtanniukuan, "$4B"}},
     "bad-number", Severity::Error, "edtanniukuan", "color:#fff;width:$4B", 17, 3},
    {"input width the commands cannot read: nothing is copied", {{&TSearchBoxSettings::edtwenbenkuan, "200px"}},
     "bad-number", Severity::Error, "edtwenbenkuan", nullptr, 0, 0},
    {"right margin pushing the box out on the left", {{&TSearchBoxSettings::edtyoubianju, "800"}},
     "box-outside-block", Severity::Warning, "edtyoubianju", "<div style=\"width:275px; height:35px;", 0, 91},
    {"negative right margin pushing it out on the right", {{&TSearchBoxSettings::edtyoubianju, "-1"}},
     "box-outside-block", Severity::Warning, "edtyoubianju", "<div style=\"width:275px; height:35px;", 0, 90},
    {"top margin pushing it out at the bottom", {{&TSearchBoxSettings::edtdingbianju, "120"}}, "box-outside-block",
     Severity::Warning, "edtdingbianju", "<div style=\"width:275px; height:35px;", 0, 88},
    {"input background on the seller's computer", {{&TSearchBoxSettings::edtwenbenbeijing, "images/bg.png"}},
     "local-file", Severity::Error, "edtwenbenbeijing", "background:url(images", 15, 13},
    {"button background over http", {{&TSearchBoxSettings::edtanniubeijing, "http://img.example.com/b.png"}},
     "insecure-image", Severity::Warning, "edtanniubeijing", "background:url(http", 15, 28},
};

TEST(CheckDesign, FindsFieldProblemsWhereTheCopiedCodeUsesThem) {
  for (const FieldCase &c : kFieldCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings;
    for (const auto &[member, text] : c.fields) settings.*member = text;
    const std::vector<Problem> problems = ProblemsBesideTheForm(settings);
    ASSERT_EQ(problems.size(), 1u) << problems[problems.size() > 1].code;
    const Problem &problem = problems[0];
    EXPECT_EQ(problem.code, c.code);
    EXPECT_EQ(problem.severity, c.severity);
    EXPECT_EQ(problem.field, c.field);
    std::pair<int, int> expected{1, 1};
    if (c.use != nullptr) {
      const std::string copied = CopiedCode(settings);
      const std::size_t at = copied.find(c.use);
      ASSERT_NE(at, std::string::npos);
      expected = PlaceIn(copied, at + c.skip);
    }
    EXPECT_EQ(problem.line, expected.first);
    EXPECT_EQ(problem.column, expected.second);
    EXPECT_EQ(problem.length, c.length);
  }
}

// The box is judged where the shop page draws its input and button: the
// borders widen and heighten them, while the box's own div reaching past
// the block's right edge by the borders shows nothing there.
TEST(CheckDesign, JudgesTheBoxWhereTheShopDrawsIt) {
  const struct {
    const char *name;
    const char *border;
    const char *right;
    const char *top;
    const char *height;
    bool outside;
  } kCases[] = {
      {"flush right with borders", "2", "0", "0", "35", false},
      {"flush right and bottom", "0", "0", "115", "35", false},
      {"the bottom border below the block", "2", "0", "112", "35", true},
      {"one pixel past the left edge", "1", "674", "0", "35", true},
      {"against the left edge", "1", "673", "0", "35", false},
      {"one pixel above the top", "0", "0", "-1", "35", true},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings;
    settings.cbbxiankuan = c.border;
    settings.edtyoubianju = c.right;
    settings.edtdingbianju = c.top;
    settings.edtgaodu = c.height;
    const std::vector<Problem> problems = ProblemsBesideTheForm(settings);
    EXPECT_EQ(problems.size(), c.outside ? 1u : 0u);
    if (!problems.empty()) {
      EXPECT_EQ(problems[0].code, "box-outside-block");
    }
  }
  TSearchBoxSettings settings;
  settings.cbbxiankuan = "2";
  settings.edtdingbianju = "112";
  const std::vector<Problem> problems = ProblemsBesideTheForm(settings);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("宽 279、高 39"), std::string::npos) << problems[0].message;
}

TEST(CheckDesign, NamesTheNumberFieldAndWhatItsTextDoes) {
  TSearchBoxSettings settings;
  settings.edtgaodu = "36px";
  settings.edtanniukuan = "宽";
  // The button width stops the commands, so nothing is copied: both are at
  // 1:1, in the window's order.
  const std::vector<Problem> problems = ProblemsBesideTheForm(settings);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].field, "edtgaodu");
  EXPECT_NE(problems[0].message.find("搜索框高度“36px”"), std::string::npos) << problems[0].message;
  EXPECT_NE(problems[0].message.find("36pxpx"), std::string::npos) << problems[0].message;
  EXPECT_EQ(problems[1].field, "edtanniukuan");
  EXPECT_NE(problems[1].message.find("按钮宽度“宽”"), std::string::npos) << problems[1].message;
  EXPECT_NE(problems[1].message.find("出错"), std::string::npos) << problems[1].message;
  for (const Problem &problem : problems) {
    EXPECT_EQ(problem.line, 1);
    EXPECT_EQ(problem.column, 1);
  }
}

TEST(CheckDesign, FindsTheInsecureFormUnlessHttpsIsKept) {
  const struct {
    const char *name;
    const char *address;
    bool keep;
    bool insecure;
  } kCases[] = {
      {"http address", "http://shop.example.com", false, true},
      {"https address rewritten to http", "https://shop.example.com", false, true},
      {"https kept", "https://shop.example.com", true, false},
      {"kept, but the address is http", "http://shop.example.com", true, true},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings settings;
    settings.edtdizhi = c.address;
    settings.Nbaoliuhttps = c.keep;
    const std::vector<Problem> problems = check::CheckDesign(settings);
    if (!c.insecure) {
      EXPECT_TRUE(problems.empty()) << problems.size();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    const Problem &problem = problems[0];
    EXPECT_EQ(problem.code, "insecure-form");
    EXPECT_EQ(problem.severity, Severity::Warning);
    EXPECT_EQ(problem.field, "edtdizhi");
    // It names the menu item that keeps https.
    EXPECT_NE(problem.message.find("“设计”菜单中的“保留 https 地址”"), std::string::npos) << problem.message;
    // At the address in the form's action, as the preview wrote it.
    const std::string copied = CopiedCode(settings);
    const std::pair<int, int> expected = PlaceIn(copied, copied.find("action=\"") + 8);
    EXPECT_EQ(problem.line, expected.first);
    EXPECT_EQ(problem.column, expected.second);
    EXPECT_EQ(problem.length, 23);
  }
}

}  // namespace
