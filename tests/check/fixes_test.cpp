/*
 * Tests the repairs offered for problems that CheckDesign finds. The usual path is to build a
 * design, check it, pick a problem with Find, ask FixesFor for its fixes, apply one with ApplyFix
 * and check the result again. Whole field texts are compared, so a fix that also touches quotes,
 * spacing or a neighbouring tag fails. The later tests cover the repairs that need input from the
 * seller, addresses for local images and a link for a zone, and FixAll, which mends all problems
 * of chosen codes in one call.
 */
#include "check/fixes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "check/check.h"
#include "markup/settings.h"

namespace {

using check::Fix;
using check::Problem;
using markup::TSearchBoxSettings;
using Member = std::string TSearchBoxSettings::*;

// Area() reads this string while kCases is being built. Objects at namespace scope in one file are
// initialized in the order they are defined, so this one and kImage must stay above the table.
const std::string kShop = "https://shop.example.com/";

// An area with its link, so that nothing else is found about the map.
std::string Area() { return "<area shape=\"rect\" coords=\"0,0,10,10\" href=\"" + kShop + "\">"; }

// The design with `fields` set, its shop address on https and kept so,
// so that the insecure form is found only where a row asks for it.
TSearchBoxSettings Design(const std::vector<std::pair<Member, std::string>> &fields, bool keepHttps = true) {
  TSearchBoxSettings settings;
  settings.edtdizhi = "https://shop.example.com";
  settings.Nbaoliuhttps = keepHttps;
  // The row's fields are written last, so a row can replace the https shop address set above, as
  // those for the insecure form do.
  for (const auto &[member, text] : fields) settings.*member = text;
  return settings;
}

// Returns the problem of this code with nth others of the same code before it, or null if there
// are too few. The pointer leads into the vector passed in, which must outlive it; with a
// temporary vector the result may only be compared with null.
const Problem *Find(const std::vector<Problem> &problems, const std::string &code, std::size_t nth = 0) {
  for (const Problem &problem : problems) {
    // The && keeps nth from counting down on problems of other codes: with nth 1 the first match
    // lowers it to 0 and the second is returned.
    if (problem.code == code && nth-- == 0) return &problem;
  }
  return nullptr;
}

// Joining the names lets one comparison check the number, wording and order of the fixes. No fixes
// give an empty string, which is what a row without an offer expects.
std::string Names(const std::vector<Fix> &fixes) {
  std::string names;
  for (const Fix &fix : fixes) names += (names.empty() ? "" : "|") + fix.name;
  return names;
}

// One design, the problem to pick from it, and the outcome of one of its fixes. Fields missing
// from after must stay as they were. When names is empty, chosen, after and keptHttps are not
// read.
struct Case {
  const char *name;
  std::vector<std::pair<Member, std::string>> before;
  bool keepHttps;
  const char *code;
  // Counted from 0 in the order CheckDesign reports them.
  std::size_t nth;    // which problem of the code
  std::string names;  // the fixes offered, "|" between them; empty for none
  // Index into the fixes in the order of names; to try both fixes of one offer, a design needs two
  // rows.
  std::size_t chosen;
  std::vector<std::pair<Member, std::string>> after;  // every field the fix changes, whole
  bool keptHttps;
};

// Ends at "usemap=" so that each row supplies the value with its own quoting, double, single or
// none.
const std::string kImage = "<img src=\"https://img.example.com/a.jpg\" usemap=";

// Some rows fix the limits of an offer. A map is renamed only if no other image uses it, and the
// fix for all addresses appears only where there are at least two, with their number in its name.
// That number spans the whole design: two in the block and one in a background field make 3. For
// "#map2" the map "Map2" wins over "Map1", as it differs in case alone. In numbers, " -5 像素" gives
// "-5", but "36.5" holds two runs of digits and 9999999999 exceeds 32 bits, so neither gets a fix.
const Case kCases[] = {
    {"the usemap renamed to a map one letter off",
     {{&TSearchBoxSettings::mmozidingyi, kImage + "\"#Map\">\r\n<map name=\"Map1\">" + Area() + "</map>"}}, true,
     "map-missing", 0, "把 usemap 改成“#Map1”|把 <map> 的 name 改成“Map”", 0,
     {{&TSearchBoxSettings::mmozidingyi, kImage + "\"#Map1\">\r\n<map name=\"Map1\">" + Area() + "</map>"}}, true},
    {"or the map renamed to the usemap",
     {{&TSearchBoxSettings::mmozidingyi, kImage + "\"#Map\">\r\n<map name=\"Map1\">" + Area() + "</map>"}}, true,
     "map-missing", 0, "把 usemap 改成“#Map1”|把 <map> 的 name 改成“Map”", 1,
     {{&TSearchBoxSettings::mmozidingyi, kImage + "\"#Map\">\r\n<map name=\"Map\">" + Area() + "</map>"}}, true},
    {"a name that differs in case, single quotes and an id kept",
     {{&TSearchBoxSettings::mmozidingyi, kImage + "'#banner'><map id=x name='Banner'>" + Area() + "</map>"}}, true,
     "map-missing", 0, "把 usemap 改成“#Banner”|把 <map> 的 name 改成“banner”", 0,
     {{&TSearchBoxSettings::mmozidingyi, kImage + "'#Banner'><map id=x name='Banner'>" + Area() + "</map>"}}, true},
    {"a usemap without its #, unquoted",
     {{&TSearchBoxSettings::mmozidingyi, kImage + "Map1><map name=\"Map1\">" + Area() + "</map>"}}, true,
     "map-missing", 0, "把 usemap 改成“#Map1”", 0,
     {{&TSearchBoxSettings::mmozidingyi, kImage + "#Map1><map name=\"Map1\">" + Area() + "</map>"}}, true},
    {"no map of a close name", {{&TSearchBoxSettings::mmozidingyi, kImage + "\"#Map\"><map name=\"Banner\">" + Area() + "</map>"}},
     true, "map-missing", 0, "", 0, {}, true},
    {"two maps as close: the first, as the check names it",
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#Map\"><map name=\"Map1\">" + Area() + "</map><map name=\"Map2\">" + Area() + "</map>"}},
     true, "map-missing", 0, "把 usemap 改成“#Map1”|把 <map> 的 name 改成“Map”", 0,
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#Map1\"><map name=\"Map1\">" + Area() + "</map><map name=\"Map2\">" + Area() + "</map>"}},
     true},
    {"of two similar maps, the closer one",
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#map2\"><map name=\"Map1\">" + Area() + "</map><map name=\"Map2\">" + Area() + "</map>"}},
     true, "map-missing", 0, "把 usemap 改成“#Map2”|把 <map> 的 name 改成“map2”", 0,
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#Map2\"><map name=\"Map1\">" + Area() + "</map><map name=\"Map2\">" + Area() + "</map>"}},
     true},
    {"a map another image uses is shared, not renamed",
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#Map\">" + kImage + "\"#Map1\"><map name=\"Map1\">" + Area() + "</map>"}},
     true, "map-missing", 0, "把 usemap 改成“#Map1”", 0,
     {{&TSearchBoxSettings::mmozidingyi,
       kImage + "\"#Map1\">" + kImage + "\"#Map1\"><map name=\"Map1\">" + Area() + "</map>"}},
     true},
    {"a map drawn for an image of another size is not offered",
     {{&TSearchBoxSettings::mmozidingyi,
       "<img src=\"https://img.example.com/a.jpg\" width=\"188\" height=\"60\" usemap=\"#Map\">"
       "<img src=\"https://img.example.com/b.jpg\" width=\"258\" height=\"60\" usemap=\"#Map2\">"
       "<map name=\"Map2\">" + Area() + "</map>"}},
     true, "map-missing", 0, "", 0, {}, true},
    {"this image's address made https, Chinese around it",
     {{&TSearchBoxSettings::mmozidingyi,
       "<p>春季</p><img src=\"http://img.example.com/a.jpg\">\r\n<img src=\" HTTP://img.example.com/b.jpg\">"}},
     true, "insecure-image", 1, "这张图片改用 https 地址|所有 http 图片地址改用 https（2 处）", 0,
     {{&TSearchBoxSettings::mmozidingyi,
       "<p>春季</p><img src=\"http://img.example.com/a.jpg\">\r\n<img src=\" https://img.example.com/b.jpg\">"}},
     true},
    {"every image's, the block's and the fields'",
     {{&TSearchBoxSettings::mmozidingyi,
       "<img src=\"http://img.example.com/a.jpg\"><td style=\"background:url('http://img.example.com/b.jpg')\">"},
      {&TSearchBoxSettings::edtanniubeijing, "http://img.example.com/c.png"}},
     true, "insecure-image", 0, "这张图片改用 https 地址|所有 http 图片地址改用 https（3 处）", 1,
     {{&TSearchBoxSettings::mmozidingyi,
       "<img src=\"https://img.example.com/a.jpg\"><td style=\"background:url('https://img.example.com/b.jpg')\">"},
      {&TSearchBoxSettings::edtanniubeijing, "https://img.example.com/c.png"}},
     true},
    {"a scheme written with a reference",
     {{&TSearchBoxSettings::mmozidingyi, "<img src=\"&#104;ttp://img.example.com/a.jpg\">"}}, true, "insecure-image",
     0, "这张图片改用 https 地址", 0, {{&TSearchBoxSettings::mmozidingyi, "<img src=\"https://img.example.com/a.jpg\">"}},
     true},
    {"https:// put before an address that names its host",
     {{&TSearchBoxSettings::mmozidingyi,
       "<a href=\"" + kShop + "\"><img src=\" img.example.com/a.jpg\"></a>\r\n<img src=\"www.example.com/b.jpg\">"}},
     true, "missing-scheme", 0, "在地址前面加上 https://|所有少了 https:// 的地址都加上（2 处）", 0,
     {{&TSearchBoxSettings::mmozidingyi,
       "<a href=\"" + kShop + "\"><img src=\" https://img.example.com/a.jpg\"></a>\r\n<img src=\"www.example.com/b.jpg\">"}},
     true},
    {"a background field's address",
     {{&TSearchBoxSettings::edtwenbenbeijing, "http://img.example.com/bg.png"}}, true, "insecure-image", 0,
     "“文本框背景图”改用 https 地址", 0, {{&TSearchBoxSettings::edtwenbenbeijing, "https://img.example.com/bg.png"}}, true},
    {"the shop address made https and kept so",
     {{&TSearchBoxSettings::edtdizhi, "http://shop.example.com"}}, false, "insecure-form", 0,
     "勾选“保留 https 地址”，店铺地址改用 https", 0, {{&TSearchBoxSettings::edtdizhi, "https://shop.example.com"}}, true},
    {"an https shop address only kept",
     {{&TSearchBoxSettings::edtdizhi, "https://shop.example.com"}}, false, "insecure-form", 0,
     "勾选“保留 https 地址”", 0, {}, true},
    {"a unit taken off", {{&TSearchBoxSettings::edtgaodu, "36px"}}, true, "bad-number", 0, "把搜索框高度“36px”改成“36”", 0,
     {{&TSearchBoxSettings::edtgaodu, "36"}}, true},
    {"stray characters and a sign", {{&TSearchBoxSettings::edtyoubianju, " -5 像素"}}, true, "bad-number", 0,
     "把右边距“ -5 像素”改成“-5”", 0, {{&TSearchBoxSettings::edtyoubianju, "-5"}}, true},
    {"two numbers: no fix", {{&TSearchBoxSettings::edtgaodu, "36.5"}}, true, "bad-number", 0, "", 0, {}, true},
    {"no digits: no fix", {{&TSearchBoxSettings::edtgaodu, "px"}}, true, "bad-number", 0, "", 0, {}, true},
    {"past 32 bits: no fix", {{&TSearchBoxSettings::edtgaodu, "9999999999px"}}, true, "bad-number", 0, "", 0, {}, true},
};

// Each fix changes exactly the fields it names, byte for byte as written
// here, and the problem it mends is not found again.
TEST(FixesFor, MendsEachProblemByTheBytesItMust) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const TSearchBoxSettings before = Design(c.before, c.keepHttps);
    const std::vector<Problem> problems = check::CheckDesign(before);
    // This points into problems, and the comparison after the second check still reads it, so the
    // vector must stay alive and unchanged until then.
    const Problem *problem = Find(problems, c.code, c.nth);
    ASSERT_NE(problem, nullptr);
    const std::vector<Fix> fixes = check::FixesFor(before, *problem);
    // This has to be an ASSERT: fixes[c.chosen] below is in range only if the offer is the one the
    // row lists.
    ASSERT_EQ(Names(fixes), c.names);
    if (fixes.empty()) continue;
    const TSearchBoxSettings after = check::ApplyFix(before, fixes[c.chosen]);
    // Starting from the design before the fix makes each unlisted field a check too: a fix that
    // changes one of them fails in the loop below.
    TSearchBoxSettings expected = before;
    for (const auto &[member, text] : c.after) expected.*member = text;
    expected.Nbaoliuhttps = c.keptHttps;
    for (const markup::SettingsField &field : markup::SettingsFields) {
      EXPECT_EQ(after.*field.member, expected.*field.member) << field.name;
    }
    // The flag is compared on its own, after the loop over the table of fields. For an address
    // that is https already, setting it is all the fix does.
    EXPECT_EQ(after.Nbaoliuhttps, expected.Nbaoliuhttps);
    // Checked again, the problem is not there, nor any of its code where
    // the fix mends them all.
    const std::vector<Problem> again = check::CheckDesign(after);
    // A fix for one place may leave others of the same code behind. In the row with two http
    // images only the second is mended, and the first, one line up, is rightly found again.
    const bool all = fixes[c.chosen].every;
    // A single fix is judged by line, column and field together. The field is needed because
    // problems in different fields can share a place, such as 1:1 when nothing can be copied.
    EXPECT_FALSE(std::any_of(again.begin(), again.end(), [&](const Problem &p) {
      return p.code == c.code && (all || (p.line == problem->line && p.column == problem->column && p.field == problem->field));
    }));
  }
}

TEST(FixesFor, OffersNothingForProblemsWithoutAMechanicalFix) {
  // One block raises all three problems: a div that is never closed, an image from a local folder
  // and a script link.
  const TSearchBoxSettings design =
      Design({{&TSearchBoxSettings::mmozidingyi, "<div><img src=\"images/a.jpg\"><a href=\"javascript:go()\">x</a>"}});
  const std::vector<Problem> problems = check::CheckDesign(design);
  for (const char *code : {"unclosed-element", "local-file", "javascript-link"}) {
    SCOPED_TRACE(code);
    const Problem *problem = Find(problems, code);
    // Without this an empty list of fixes would prove nothing, as the problem might not have been
    // found at all.
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(check::FixesFor(design, *problem).empty());
  }
}

// A sliced export's images, each path once in the order the code first uses
// it: an image, a cell's background, a style's url(), the first again; an
// image on the web and a link to a local page are not among them.
const std::string kSlices =
    "<table><tr><td background=\"images/bg.gif\"><img src=\"images/slice_01.jpg\" width=\"475\"></td>\r\n"
    "<td style=\"background:url(images/slice 02.jpg) no-repeat\"><img src=images/slice_01.jpg></td>\r\n"
    "<td><img src=\"https://img.example.com/ok.jpg\"><a href=\"page.html\">下一页</a></td></tr></table>";

// The position in this list matters beyond the order itself: ReplaceLocalImages takes its
// addresses in the same order, the first for images/bg.gif, the second for images/slice_01.jpg and
// the third for images/slice 02.jpg, whose space belongs to the path.
TEST(LocalImages, ListsEachPathOnceInTheOrderOfTheCode) {
  EXPECT_EQ(check::LocalImages(kSlices),
            (std::vector<std::string>{"images/bg.gif", "images/slice_01.jpg", "images/slice 02.jpg"}));
  EXPECT_TRUE(check::LocalImages("<img src=\"https://a.example.com/b.jpg\">").empty());
}

// Fewer addresses than paths, as many, and more; an empty one keeps its
// path. Only the values change, quoted as the address needs.
TEST(ReplaceLocalImages, WritesEachAddressInPlaceOfItsPath) {
  // The addresses differ in what they need when written. The first goes in as it is. The & of the
  // second becomes &amp; in an attribute, and where the old src had no quotes it gains them. The
  // space of the third becomes %20, as its url() is unquoted.
  const std::string a = "https://img.example.com/a.gif";
  const std::string b = "https://img.example.com/b.jpg?x=1&y=2";
  const std::string c = "https://img.example.com/c d.jpg";
  // name0 is the name the fix must carry and block the whole text afterwards. The number in the
  // name counts paths replaced, not places: slice_01.jpg stands in two tags, yet the row with
  // three usable addresses says 3. An address beyond the last path is ignored and not counted.
  struct Row {
    const char *name;
    std::vector<std::string> addresses;
    std::string name0;
    std::string block;
  };
  const Row kRows[] = {
      {"fewer", {a}, "把 1 张本地图片换成网上地址",
       "<table><tr><td background=\"" + a + "\"><img src=\"images/slice_01.jpg\" width=\"475\"></td>\r\n"
       "<td style=\"background:url(images/slice 02.jpg) no-repeat\"><img src=images/slice_01.jpg></td>\r\n"
       "<td><img src=\"https://img.example.com/ok.jpg\"><a href=\"page.html\">下一页</a></td></tr></table>"},
      {"as many, one of them empty", {a, "", c}, "把 2 张本地图片换成网上地址",
       "<table><tr><td background=\"" + a + "\"><img src=\"images/slice_01.jpg\" width=\"475\"></td>\r\n"
       "<td style=\"background:url(https://img.example.com/c%20d.jpg) no-repeat\"><img src=images/slice_01.jpg></td>\r\n"
       "<td><img src=\"https://img.example.com/ok.jpg\"><a href=\"page.html\">下一页</a></td></tr></table>"},
      {"more", {a, b, c, "https://img.example.com/extra.jpg"}, "把 3 张本地图片换成网上地址",
       "<table><tr><td background=\"" + a + "\"><img src=\"https://img.example.com/b.jpg?x=1&amp;y=2\" width=\"475\"></td>\r\n"
       "<td style=\"background:url(https://img.example.com/c%20d.jpg) no-repeat\"><img src=\"https://img.example.com/b.jpg?x=1&amp;y=2\"></td>\r\n"
       "<td><img src=\"https://img.example.com/ok.jpg\"><a href=\"page.html\">下一页</a></td></tr></table>"},
  };
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.name);
    // The fix is made from the block's text alone, so the settings below are given that same text
    // before it is applied.
    const Fix fix = check::ReplaceLocalImages(kSlices, row.addresses);
    EXPECT_EQ(fix.name, row.name0);
    TSearchBoxSettings settings;
    settings.mmozidingyi = kSlices;
    EXPECT_EQ(check::ApplyFix(settings, fix).mmozidingyi, row.block);
  }
  // With no address there is nothing to write, and the fix comes back without edits.
  EXPECT_TRUE(check::ReplaceLocalImages(kSlices, {}).edits.empty());
}

// The seller's link for a zone that has none, as a drawn zone gets one.
TEST(LinkArea, GivesTheZoneItsLink) {
  // Two zones, the first already linked, so that both the edit and the index have to pick out the
  // second.
  const std::string map = "<img src=\"https://img.example.com/a.jpg\" usemap=\"#m\"><map name=\"m\">\r\n  " +
                          Area() + "\r\n  <area shape=\"rect\" coords=\"10,0,20,10\" target=\"_self\">\r\n</map>";
  const TSearchBoxSettings design = Design({{&TSearchBoxSettings::mmozidingyi, map}});
  const std::vector<Problem> problems = check::CheckDesign(design);
  const Problem *problem = Find(problems, "area-no-href");
  ASSERT_NE(problem, nullptr);
  // Starts at 0 so that the 1 expected below, the second zone counted from 0, can only come from
  // LinkArea.
  std::size_t area = 0;
  const std::optional<Fix> fix = check::LinkArea(design, *problem, "https://shop.example.com/?a=1&b=2", "新品 \"春\"", &area);
  ASSERT_TRUE(fix);
  EXPECT_EQ(fix->name, "给热区加上链接");
  EXPECT_EQ(area, 1u);
  const TSearchBoxSettings after = check::ApplyFix(design, *fix);
  // The new attributes go behind the existing ones, and the values are escaped for double quotes:
  // & becomes &amp; and the quotes in the title become &quot;.
  EXPECT_EQ(after.mmozidingyi,
            "<img src=\"https://img.example.com/a.jpg\" usemap=\"#m\"><map name=\"m\">\r\n  " + Area() +
                "\r\n  <area shape=\"rect\" coords=\"10,0,20,10\" target=\"_self\" href=\"https://shop.example.com/?a=1&amp;b=2\" "
                "title=\"新品 &quot;春&quot;\">\r\n</map>");
  EXPECT_EQ(Find(check::CheckDesign(after), "area-no-href"), nullptr);
  // Once linked, there is nothing to link.
  EXPECT_FALSE(check::LinkArea(after, *problem, "https://a.example.com/", ""));
}

TEST(FixAll, MendsEveryProblemOfTheCodesAsked) {
  // Six problems of four codes. Each image tag has both an http address and a usemap without its
  // map, so two fixes must land in one tag although the first lengthens the text: https adds a
  // byte in front of the usemap. "Map" is as close to "Map1" as to "Map2" and takes the first;
  // "map2" takes "Map2". The flag starts false so that the form is insecure.
  TSearchBoxSettings design = Design(
      {{&TSearchBoxSettings::mmozidingyi,
        "<img src=\"http://img.example.com/a.jpg\" usemap=\"#Map\">\r\n<map name=\"Map1\">" + Area() +
            "</map>\r\n<img src=\"http://img.example.com/b.jpg\" usemap=\"#map2\"><map name=\"Map2\">" + Area() + "</map>"},
       {&TSearchBoxSettings::edtgaodu, "36px"},
       {&TSearchBoxSettings::edtdizhi, "http://shop.example.com"}},
      false);
  const TSearchBoxSettings fixed = check::FixAll(design, {"map-missing", "insecure-image", "insecure-form", "bad-number"});
  // Of the two ways to mend a missing map, FixAll takes the one FixesFor offers first: the usemaps
  // change and the maps keep their names.
  EXPECT_EQ(fixed.mmozidingyi,
            "<img src=\"https://img.example.com/a.jpg\" usemap=\"#Map1\">\r\n<map name=\"Map1\">" + Area() +
                "</map>\r\n<img src=\"https://img.example.com/b.jpg\" usemap=\"#Map2\"><map name=\"Map2\">" + Area() +
                "</map>");
  EXPECT_EQ(fixed.edtgaodu, "36");
  EXPECT_EQ(fixed.edtdizhi, "https://shop.example.com");
  // The https address alone would not do, since without the flag it is rewritten to http when
  // copied and the form would be reported again.
  EXPECT_TRUE(fixed.Nbaoliuhttps);
  EXPECT_TRUE(check::CheckDesign(fixed).empty());
  // Only the codes asked.
  const TSearchBoxSettings numbers = check::FixAll(design, {"bad-number"});
  EXPECT_EQ(numbers.edtgaodu, "36");
  EXPECT_EQ(numbers.mmozidingyi, design.mmozidingyi);
  EXPECT_EQ(numbers.edtdizhi, design.edtdizhi);
}

}  // namespace
