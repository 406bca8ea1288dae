#include "check/check.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "markup/settings.h"

namespace {

using check::Problem;
using check::Severity;
using markup::TSearchBoxSettings;

// The defaults with `block` as the custom code and a search box that posts
// to https, so that only the block has something to say.
TSearchBoxSettings SecureWith(std::string block) {
  TSearchBoxSettings settings;
  settings.edtdizhi = "https://shop.example.com";
  settings.Nbaoliuhttps = true;
  settings.mmozidingyi = std::move(block);
  return settings;
}

std::string Listed(const std::vector<Problem> &problems) {
  std::string list;
  for (const Problem &p : problems) {
    list += std::to_string(p.line) + ":" + std::to_string(p.column) + "+" + std::to_string(p.length) + " " + p.code +
            (p.field.empty() ? "" : " in " + p.field) + "\n";
  }
  return list.empty() ? "no problem" : list;
}

struct BlockCase {
  const char *name;
  std::string block;
  const char *code;
  Severity severity;
  int line;
  int column;
  int length;
};

// One row per kind of fault; each block holds that fault alone, but for the
// warning that a <style> may be removed, which comes with every style sheet.
const BlockCase kBlockCases[] = {
    {"div never closed", "<div>\r\n<p>段落</p>", "unclosed-element", Severity::Error, 1, 1, 5},
    {"link cut short by the paragraph's end", "<p><a href=\"https://a.com/\">链接</p>", "unclosed-element",
     Severity::Error, 1, 4, 25},
    {"link cut short by its block's end, opened again after it", "<div><a href=\"#\">链接</div>",
     "unclosed-element", Severity::Error, 1, 6, 12},
    {"inline element around a block, never closed", "<font color=\"red\"><div>红字</div>", "unclosed-element",
     Severity::Error, 1, 1, 18},
    {"comment never closed", "<p>a</p>\r\n<!-- 注释", "unclosed-element", Severity::Error, 2, 1, 4},
    {"tag whose quote never closes", "<p>a</p>\n<img src=\"https://a.com/b.jpg", "unclosed-element", Severity::Error,
     2, 1, 4},
    {"textarea never closed", "<p>a</p><textarea>说明", "unclosed-element", Severity::Error, 1, 9, 10},
    {"table never closed", "<table><tr><td>a</td></tr>", "unclosed-element", Severity::Error, 1, 1, 7},
    {"end tag closing the shop's frame", "<div>a</div></div>", "stray-end-tag", Severity::Error, 1, 13, 6},
    {"end tag closing nothing", "<b>粗</b></i>", "stray-end-tag", Severity::Error, 1, 9, 4},
    {"paragraph end without its start", "a</p>b", "stray-end-tag", Severity::Error, 1, 2, 4},
    {"map of another name", "<img src=\"https://a.com/b.jpg\" usemap=\"#banner\">", "map-missing", Severity::Error, 1,
     40, 7},
    // Browsers match the name exactly, case included.
    {"map named in another case",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#Banner\"><img src=\"https://a.com/c.jpg\" usemap=\"#banner\">"
     "<map name=\"banner\"><area shape=\"rect\" coords=\"0,0,9,9\" href=\"https://a.com/\"></map>",
     "map-missing", Severity::Error, 1, 40, 7},
    {"rectangle of three numbers",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\">\r\n"
     "<map name=\"m\"><area shape=\"rect\" coords=\"0,0,100\" href=\"https://a.com/\"></map>",
     "area-coords", Severity::Error, 2, 42, 7},
    {"circle of four numbers",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\">"
     "<map name=\"m\"><area shape=\"circle\" coords=\"5,5,5,5\" href=\"https://a.com/\"></map>",
     "area-coords", Severity::Error, 1, 87, 7},
    {"polygon of five numbers",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\">"
     "<map name=\"m\"><area shape=\"poly\" coords=\"0,0,5,5,9\" href=\"https://a.com/\"></map>",
     "area-coords", Severity::Error, 1, 85, 9},
    {"coordinates with units",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\">"
     "<map name=\"m\"><area coords=\"0,0,10px,5\" href=\"https://a.com/\"></map>",
     "area-coords", Severity::Error, 1, 72, 10},
    {"image from the slicing tool's folder", "<img src=\"images/slice_01.jpg\">", "local-file", Severity::Error, 1, 11,
     19},
    {"image on a drive", "<img src=\"C:\\图片\\a.jpg\">", "local-file", Severity::Error, 1, 11, 11},
    {"image as a file address", "<IMG SRC='file:///D:/a.jpg'>", "local-file", Severity::Error, 1, 11, 16},
    {"background attribute", "<table background=\"bg.gif\"><tr><td>a</td></tr></table>", "local-file",
     Severity::Error, 1, 20, 6},
    {"background in a style", "<div style=\"background:url(pic/bg.png) no-repeat\">a</div>", "local-file",
     Severity::Error, 1, 28, 10},
    {"link to a local page", "<a href=\"index_2.html\">下一页</a>", "local-file", Severity::Error, 1, 10, 12},
    {"style sheet on the computer", "<link rel=\"stylesheet\" href=\"css/shop.css\">", "local-file", Severity::Error, 1,
     30, 12},
    {"form posting to a local page", "<form action=\"search.php\"><input name=\"q\"></form>", "local-file",
     Severity::Error, 1, 15, 10},
    {"local video source", "<video><source src=\"movie.mp4\"></video>", "local-file", Severity::Error, 1, 21, 9},
    {"local audio", "<audio src=\"music/a.mp3\"></audio>", "local-file", Severity::Error, 1, 13, 11},
    {"image button on the computer", "<input type=\"image\" src=\"btn.gif\">", "local-file", Severity::Error, 1, 26,
     7},
    {"template placeholder in a link", "<a href=\"{$url}/item.htm\">宝贝</a>", "template-code", Severity::Error, 1,
     10, 15},
    {"server code in an image", "<img src=\"<?php echo $base; ?>/a.jpg\">", "template-code", Severity::Error, 1,
     11, 26},
    {"mustache in a background", "<table background=\"{{ img }}\"><tr><td>a</td></tr></table>", "template-code",
     Severity::Error, 1, 20, 9},
    {"template constant in an image", "<img src=\"{IMG_PATH}/a.gif\">", "template-code", Severity::Error, 1, 11, 16},
    {"server tag in an image", "<img src='<c:url value=\"/img/a.gif\"/>'>", "template-code", Severity::Error, 1, 11,
     27},
    {"style sheet between comment marks", "<style><!--\ntd { color: #666 }\n--></style>", "page-wide-style",
     Severity::Warning, 2, 1, 2},
    {"link without its scheme", "<a href=\"www.example.com/sale\">特卖</a>", "missing-scheme", Severity::Error, 1, 10,
     20},
    {"image without its scheme", "<img src=\"img.example.com/a.jpg\">", "missing-scheme", Severity::Error, 1, 11, 21},
    {"flash in an embed", "<embed src=\"http://a.com/a.swf\">", "plugin", Severity::Error, 1, 13, 18},
    {"content over http in an object", "<object data=\"http://a.com/a.pdf\"></object>", "plugin", Severity::Error, 1,
     15, 18},
    {"flash by its param", "<object><param name=\"movie\" value=\"https://a.com/a.swf\"></object>", "plugin",
     Severity::Error, 1, 1, 8},
    {"style for the whole page", "<style>body{background:#eee}</style>", "page-wide-style", Severity::Warning, 1, 8,
     4},
    {"style for every image", "<style>.banner img, img{width:100%}</style><div class=\"banner\">a</div>",
     "page-wide-style", Severity::Warning, 1, 21, 3},
    {"style for the shop's frame", "<style>.skin-box{padding:0}</style>", "page-wide-style", Severity::Warning, 1, 8,
     9},
    {"body pasted with attributes", "<body bgcolor=\"#ffffff\" leftmargin=\"0\">a", "page-wide-style",
     Severity::Warning, 1, 1, 39},
    {"table wider than the block", "<table width=\"1000\"><tr><td>a</td></tr></table>", "wider-than-block",
     Severity::Warning, 1, 15, 4},
    {"box wider than the block", "<div style=\"width:1920px;height:500px\">a</div>", "wider-than-block",
     Severity::Warning, 1, 13, 25},
    // Values as browsers read them, character references decoded, and
    // placed on the bytes written.
    {"address written with a character reference", "<a href=\"&#106;avascript:void(0)\">x</a>", "javascript-link",
     Severity::Warning, 1, 10, 23},
    {"style address quoted with references", "<div style=\"background:url(&quot;pic/bg.png&quot;) no-repeat\">a</div>",
     "local-file", Severity::Error, 1, 34, 10},
    {"coordinates with a plus sign, which browsers skip",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\">"
     "<map name=\"m\"><area coords=\"+0,0,10,5\" href=\"https://a.com/\"></map>",
     "area-coords", Severity::Error, 1, 72, 9},
    {"image on the shop's own site", "<a href=\"/list.htm\"><img src=\"/images/a.gif\"></a>", "site-path",
     Severity::Error, 1, 31, 13},
    {"style sheet on the shop's own site", "<link rel=\"stylesheet\" href=\"/public.css\">", "site-path",
     Severity::Error, 1, 30, 11},
    {"image over http", "<img src=\"http://img.example.com/a.jpg\">", "insecure-image", Severity::Warning, 1, 11, 28},
    {"javascript link", "<a href=\"javascript:void(0)\">x</a>", "javascript-link", Severity::Warning, 1, 10, 18},
    {"script", "<p>a</p><script>var a = 1;</script>", "may-be-removed", Severity::Warning, 1, 9, 8},
    {"frame", "<iframe src=\"https://a.com/\"></iframe>", "may-be-removed", Severity::Warning, 1, 1, 29},
    {"style for the block's own elements",
     "<style>.a img{display:block} .a td, .a > b:hover{color:red} @media (max-width:600px){.a{width:100%}}</style>"
     "<p class=\"a\">a</p>",
     "may-be-removed", Severity::Warning, 1, 1, 7},
    {"object", "<object data=\"https://a.com/a.pdf\"></object>", "may-be-removed", Severity::Warning, 1, 1, 35},
    {"embed", "<embed src=\"https://a.com/a.mp4\">", "may-be-removed", Severity::Warning, 1, 1, 33},
    {"area reaching past the image",
     "<img src=\"https://a.com/b.jpg\" width=\"100\" height=\"50\" usemap=\"#m\">\n"
     "<map name=\"m\"><area shape=\"rect\" coords=\"50,20,150,40\" href=\"https://a.com/\"></map>",
     "area-outside-image", Severity::Warning, 2, 42, 12},
    {"area without a link",
     "<img src=\"https://a.com/b.jpg\" usemap=\"#m\"><map name=\"m\"><area shape=\"rect\" coords=\"0,0,9,9\"></map>",
     "area-no-href", Severity::Warning, 1, 58, 36},
    {"map no image uses", "<map name=\"m\"><area shape=\"rect\" coords=\"0,0,9,9\" href=\"https://a.com/\"></map>",
     "map-unused", Severity::Note, 1, 1, 14},
    // Lines and columns as the memo shows them: Chinese characters and tabs
    // are one column each, CR LF, a lone CR and a lone LF each end a line.
    {"Chinese, tabs and every line break",
     "<p>中文\t说明</p>\r\n\t\t<p>第二行</p>\r第三行\n中文\t<img src=\"images/a.jpg\">", "local-file",
     Severity::Error, 4, 14, 12},
};

TEST(CheckDesign, FindsEachFaultAtItsPlace) {
  for (const BlockCase &c : kBlockCases) {
    SCOPED_TRACE(c.name);
    std::vector<Problem> problems = check::CheckDesign(SecureWith(c.block));
    if (std::string_view(c.code) != "may-be-removed" && c.block.compare(0, 7, "<style>") == 0) {
      problems.erase(problems.begin());
    }
    EXPECT_EQ(problems.size(), 1u) << Listed(problems);
    if (problems.size() != 1) continue;
    const Problem &problem = problems[0];
    EXPECT_EQ(problem.code, c.code);
    EXPECT_EQ(problem.severity, c.severity);
    EXPECT_EQ(problem.line, c.line);
    EXPECT_EQ(problem.column, c.column);
    EXPECT_EQ(problem.length, c.length);
    EXPECT_EQ(problem.field, "");
    EXPECT_FALSE(problem.message.empty());
  }
}

// Blocks that are right as they stand, as a seller's tools write them.
TEST(CheckDesign, FindsNothingInCorrectBlocks) {
  const struct {
    const char *name;
    std::string block;
  } kCases[] = {
      {"the default block", markup::DefaultCustomCode()},
      {"an image map",
       "<img src=\"https://img.example.com/banner.jpg\" width=\"950\" height=\"150\" usemap=\"#Map\" border=\"0\">\r\n"
       "<map name=\"Map\" id=\"Map\">\r\n"
       "  <area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/c1.htm\" target=\"_blank\">\r\n"
       "  <area shape=\"circle\" coords=\"550,75,60\" href=\"https://shop.example.com/c2.htm\">\r\n"
       "  <area shape=\"poly\" coords=\"700,40,950,40,950,150\" href=\"#\">\r\n"
       "</map>\r\n"},
      {"an https image in a link", "<a href=\"https://shop.example.com/\"><img src=\"https://img.example.com/a.jpg\"></a>"},
      {"Chinese text, CR LF", "<div style=\"color:#333\">\r\n  <p>新款连衣裙</p>\r\n  <p>满 200 减 20</p>\r\n</div>\r\n"},
      {"end tags browsers do not need", "<ul><li>一<li>二</ul><p>段<p>落<table><tr><td>格<td>子</table>"},
      {"inline elements around blocks", "<a href=\"#\"><div>块</div></a><span><p>段</p></span><font><div>字</div></font>"},
      {"inline elements cut short by their block's end",
       "<div><span>a</div><p><em>b</p>c</em><div><a href=\"#\">链接</div>后面</a>"},
      {"a link cut short by its table cell", "<table><tr><td><a href=\"#\">x</td></tr></table>"},
      {"void end tags", "<img src=\"https://a.com/a.jpg\"></img><br></br>"},
      {"misnested inline elements browsers mend", "<b><i>粗斜</b></i><a href=\"#\"><b>x</a>y</b>"},
      {"obsolete elements", "<marquee direction=\"left\" scrollamount=\"3\"><img src=\"https://a.com/a.jpg\"></marquee>"
                            "<center><font color=\"red\">红字</font></center><nobr>不换行</nobr>"},
      {"a form around a table row's cells, as editors write it",
       "<table><tr><form action=\"https://s.example.com/f\"><td><input name=\"k\"></td></form></tr></table>"},
      {"template and custom elements", "<volist name=\"list\" id=\"vo\"><li>x</li></volist><my-card>卡片</my-card>"},
      {"the end of a pasted page", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>a</p></body></html>"},
      {"ids nothing uses", "<table id=\"Table_01\"><tr><td><img id=\"img1\" src=\"https://a.com/1.jpg\"></td></tr>"
                           "</table><a name=\"top\" id=\"top\"></a><a href=\"#top\">回到顶部</a>"},
      {"empty script and style", "<script></script><style>\r\n</style><p>a</p>"},
      {"a full-width banner placed absolutely",
       "<div style=\"position:relative;height:500px\"><div style=\"position:absolute;left:-485px;width:1920px\">"
       "<img src=\"https://a.com/a.jpg\" width=\"1920\"></div></div>"},
      {"widths within the block", "<table width=\"950\"><tr><td width=\"100%\"><img src=\"https://a.com/a.jpg\" "
                                  "width=\"950\" style=\"max-width:100%\"></td></tr></table>"},
      {"coordinates as browsers read them: semicolons, an exponent, a character reference",
       "<img src=\"https://a.com/b.jpg\" width=\"100\" height=\"50\" usemap=\"#m\"><map name=\"m\">"
       "<area coords=\"0;0;1e2;50\" href=\"https://a.com/\"><area coords=\"0&#44;0,50,50\" href=\"https://a.com/\"></map>"},
      {"an https style address quoted with references",
       "<div style=\"background:url(&quot;https://a.com/bg.png&quot;)\">a</div>"},
      {"addresses on the page or the web",
       "<a href=\"#\">顶部</a><a href=\"/category.htm\">分类</a><a href=\"//a.com/\">a</a><a href=\"mailto:a@a.com\">信</a>"
       "<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"},
      {"nothing", ""},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(c.block));
    EXPECT_TRUE(problems.empty()) << Listed(problems);
  }
}

TEST(CheckDesign, FindsOnlyTheInsecureFormAtTheDefaults) {
  const std::vector<Problem> problems = check::CheckDesign(TSearchBoxSettings());
  ASSERT_EQ(problems.size(), 1u) << Listed(problems);
  EXPECT_EQ(problems[0].code, "insecure-form");
  EXPECT_EQ(problems[0].severity, Severity::Warning);
  EXPECT_EQ(problems[0].field, "edtdizhi");
}

// Problems come in the order of the block, each at its own place.
TEST(CheckDesign, ListsProblemsInTheOrderOfTheBlock) {
  const std::vector<Problem> problems = check::CheckDesign(SecureWith(
      "<div>\r\n<img src=\"images/a.jpg\" usemap=\"#a\">\r\n<map name=\"b\"></map>\r\n<a href=\"javascript:;\">x</a>"));
  ASSERT_EQ(problems.size(), 5u) << Listed(problems);
  const struct {
    const char *code;
    int line;
    int column;
  } kExpected[] = {{"unclosed-element", 1, 1},
                   {"local-file", 2, 11},
                   {"map-missing", 2, 33},
                   {"map-unused", 3, 1},
                   {"javascript-link", 4, 10}};
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(problems[i].code, kExpected[i].code);
    EXPECT_EQ(problems[i].line, kExpected[i].line);
    EXPECT_EQ(problems[i].column, kExpected[i].column);
  }
}

// What the memo shows, whatever the bytes: an invalid byte is one column, a
// mark at the start none, a paragraph separator ends a line.
TEST(CheckDesign, CountsColumnsInAnyBytesAsTheMemoShowsThem) {
  const struct {
    const char *name;
    std::string block;
    int line;
    int column;
  } kCases[] = {
      {"invalid bytes", "\xFF\xC3<img src=\"a.jpg\">", 1, 13},
      {"byte-order mark", "\xEF\xBB\xBF<img src=\"a.jpg\">", 1, 11},
      {"NUL and other controls", std::string("a\0\x01\x1B\x0C<img src=\"a.jpg\">", 22), 1, 16},
      {"C1 control", "\xC2\x85<img src=\"a.jpg\">", 1, 12},
      {"paragraph separator", "<p>a</p>\xE2\x80\xA9<img src=\"a.jpg\">", 2, 11},
      {"emoji", "😀<img src=\"a.jpg\">", 1, 12},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(c.block));
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].code, "local-file");
    EXPECT_EQ(problems[0].line, c.line);
    EXPECT_EQ(problems[0].column, c.column);
    EXPECT_EQ(problems[0].length, 5);
  }
}

// The window checks on a worker thread while another check may run.
TEST(CheckDesign, GivesTheSameResultOnSeveralThreadsAtOnce) {
  std::string block;
  for (int i = 0; i < 200; ++i) block += "<div><img src=\"images/" + std::to_string(i) + ".jpg\"><b>粗</div>\r\n";
  const TSearchBoxSettings settings = SecureWith(block);
  const std::vector<Problem> alone = check::CheckDesign(settings);
  ASSERT_FALSE(alone.empty());

  std::vector<std::vector<Problem>> results(4);
  std::vector<std::thread> threads;
  for (auto &result : results) {
    threads.emplace_back([&settings, &result] { result = check::CheckDesign(settings); });
  }
  for (std::thread &thread : threads) thread.join();
  for (const auto &result : results) EXPECT_EQ(Listed(result), Listed(alone));
}

// Nesting far beyond any page's is checked up to a depth and never brings
// the parser down, and a block the parser's work would explode on ends.
TEST(CheckDesign, SurvivesPathologicalNesting) {
  const struct {
    const char *name;
    const char *repeated;
    int times;
  } kCases[] = {
      {"200000 nested divs, a MiB of them", "<div>", 200000},
      {"formatting elements open across blocks", "<font><center>", 5000},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    std::string block = "<img src=\"images/a.jpg\">";
    for (int i = 0; i < c.times; ++i) block += c.repeated;
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(block));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].code, "local-file");
    EXPECT_EQ(problems[0].column, 11);
  }
}

// Browsers read what follows these start tags as text; the parser reads it
// as markup, and a script or a style as markup or text depending on what it
// holds (from an end tag that is not its own, or one whose name only starts
// with its own). Nesting there is as deep for the parser as anywhere.
TEST(CheckDesign, SurvivesNestingWhereBrowsersReadText) {
  for (const char *opening : {"<textarea>", "<title>", "<xmp>", "<iframe>", "<noembed>", "<noframes>", "<plaintext>",
                              "<script></div>", "<style></div>", "<script>x</scriptx>"}) {
    SCOPED_TRACE(opening);
    std::string block = "<img src=\"images/a.jpg\">" + std::string(opening);
    for (int i = 0; i < 200000; ++i) block += "<div>";
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(block));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].code, "local-file");
    EXPECT_EQ(problems[0].column, 11);
  }
}

// The id warning, where something in the block uses the id and where
// nothing does.
TEST(CheckDesign, WarnsOfAnIdOnlyWhereSomethingUsesIt) {
  const struct {
    const char *name;
    std::string block;
    bool warned;
  } kCases[] = {
      {"a style rule", "<style>#sale{color:red}</style><div id=\"sale\">a</div>", true},
      {"a style rule of a longer selector", "<style>.a > #sale:hover b{color:red}</style><div id=\"sale\">a</div>", true},
      {"a label's for", "<label for=\"q\">搜</label><input id=\"q\">", true},
      {"an image's usemap naming a map by its id", "<img src=\"https://a.com/a.jpg\" usemap=\"#m\"><map id=\"m\"></map>",
       true},
      {"a control's form", "<form id=\"f\" action=\"https://a.com/\"></form><input form=\"f\">", true},
      {"an aria relation", "<div id=\"tip\">说明</div><button aria-describedby=\"x tip\">b</button>", true},
      {"a link to it", "<a href=\"#intro\">看</a><div id=\"intro\">a</div>", true},
      {"a script naming it", "<div id=\"box\">a</div><script>document.getElementById('box').style.color='red';</script>",
       true},
      {"an svg paint", "<svg><linearGradient id=\"g\"></linearGradient><rect fill=\"url(#g)\"/></svg>", true},
      {"nothing", "<table id=\"Table_01\"><tr><td><img id=\"img1\" src=\"https://a.com/a.jpg\"></td></tr></table>", false},
      {"a link to the top", "<a name=\"top\" id=\"top\"></a><a href=\"#top\">顶部</a><a href=\"#\">顶部</a>", false},
      {"a map found by its name", "<img src=\"https://a.com/a.jpg\" usemap=\"#m\"><map name=\"m\" id=\"m\"></map>", false},
      {"a script naming another id", "<div id=\"box\">a</div><script>document.getElementById('boxes');</script>", false},
      {"a class of the same name", "<style>.sale{color:red}</style><div id=\"sale\" class=\"sale\">a</div>", false},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(c.block));
    const bool warned = std::any_of(problems.begin(), problems.end(), [](const Problem &p) {
      return p.code == "may-be-removed" && p.message.compare(0, 2, "id") == 0;
    });
    EXPECT_EQ(warned, c.warned) << Listed(problems);
  }
}

// A map of a name close to the one usemap asks for is named in the advice.
TEST(CheckDesign, NamesTheMapToRename) {
  const std::vector<Problem> problems = check::CheckDesign(
      SecureWith("<img src=\"https://a.com/a.jpg\" usemap=\"#Map\"><map name=\"Map1\"><area shape=\"rect\" "
                 "coords=\"0,0,9,9\" href=\"https://a.com/\"></map>"));
  const auto missing =
      std::find_if(problems.begin(), problems.end(), [](const Problem &p) { return p.code == "map-missing"; });
  ASSERT_NE(missing, problems.end()) << Listed(problems);
  EXPECT_NE(missing->message.find("<map name=\"Map1\">：请把它改名为 name=\"Map\""), std::string::npos)
      << missing->message;
  // Of two similar maps, the closer is named: Map2 differs from map2 in case only.
  const std::vector<Problem> two = check::CheckDesign(
      SecureWith("<img src=\"https://a.com/a.jpg\" usemap=\"#map2\"><map name=\"Map1\"><area shape=\"rect\" "
                 "coords=\"0,0,9,9\" href=\"https://a.com/\"></map><map name=\"Map2\"><area shape=\"rect\" "
                 "coords=\"0,0,9,9\" href=\"https://a.com/\"></map>"));
  const auto closer = std::find_if(two.begin(), two.end(), [](const Problem &p) { return p.code == "map-missing"; });
  ASSERT_NE(closer, two.end()) << Listed(two);
  EXPECT_NE(closer->message.find("<map name=\"Map2\">：请把它改名为 name=\"map2\""), std::string::npos)
      << closer->message;
  const std::vector<Problem> alone = check::CheckDesign(SecureWith("<img src=\"https://a.com/a.jpg\" usemap=\"#Map\">"));
  ASSERT_EQ(alone.size(), 1u) << Listed(alone);
  EXPECT_EQ(alone[0].message.find("改名"), std::string::npos) << alone[0].message;
  // A map an image of another size uses is drawn for that image: not named.
  const std::vector<Problem> taken = check::CheckDesign(
      SecureWith("<img src=\"https://a.com/a.jpg\" width=\"188\" usemap=\"#Map\">"
                 "<img src=\"https://a.com/b.jpg\" width=\"258\" usemap=\"#Map2\"><map name=\"Map2\">"
                 "<area shape=\"rect\" coords=\"0,0,9,9\" href=\"https://a.com/\"></map>"));
  const auto other = std::find_if(taken.begin(), taken.end(), [](const Problem &p) { return p.code == "map-missing"; });
  ASSERT_NE(other, taken.end()) << Listed(taken);
  EXPECT_EQ(other->message.find("Map2"), std::string::npos) << other->message;
}

// The box over a hot zone: by the page's layout where the window gives it,
// by the code alone for an image at the block's top, and not otherwise.
TEST(CheckDesign, SeesTheBoxOverAHotZone) {
  // The defaults place the box at the block's top right: 675 to 950 across,
  // 0 to 35 down.
  const std::string map =
      "<map name=\"m\"><area shape=\"rect\" coords=\"700,0,900,30\" href=\"https://a.com/1\">"
      "<area shape=\"circle\" coords=\"640,70,30\" href=\"https://a.com/2\">"
      "<area shape=\"poly\" coords=\"600,0,690,0,600,40\" href=\"https://a.com/3\"></map>";
  const std::string image = "<img src=\"https://a.com/a.jpg\" width=\"950\" height=\"150\" usemap=\"#m\" border=\"0\">";
  const struct {
    const char *name;
    std::string block;
    std::vector<check::ImagePlace> layout;
    int zones;
  } kCases[] = {
      {"an image at the top", image + map, {}, 2},
      {"an image in a table without spacing",
       "<table width=\"950\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>" + image + "</td></tr></table>" + map,
       {}, 2},
      {"an image below a paragraph", "<p>上新</p>" + image + map, {}, 0},
      {"an image in a centred cell", "<table><tr><td align=\"center\">" + image + "</td></tr></table>" + map, {}, 0},
      {"an image the page lays out lower", "<p>上新</p>" + image + map, {{13, 0, 100}}, 0},
      {"an image the page lays out at the top", "<p>上新</p>" + image + map, {{13, 0, 0}}, 2},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Problem> problems = check::CheckDesign(SecureWith(c.block), c.layout);
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(), [](const Problem &p) { return p.code == "box-over-zone"; }),
              c.zones)
        << Listed(problems);
  }
}

}  // namespace
