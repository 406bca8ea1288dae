#include "design/zone_edits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markup/settings.h"

namespace design {
namespace {

// Blocks as sellers write them: indented with spaces and CR LF; one line
// per map, LF, every kind of quoting and Chinese text around; several maps
// indented with tabs, an area without coords and an image without a map;
// images in links, edge to edge on one line.
const std::string kIndented =
    "<div>\r\n"
    "  <img src=\"banner.jpg\" usemap=\"#Map\">\r\n"
    "  <map name=\"Map\">\r\n"
    "    <area shape=\"rect\" coords=\"0,0,100,50\" href=\"http://a\">\r\n"
    "    <area href=\"http://b\" coords=\"200,0,300,50\">\r\n"
    "  </map>\r\n"
    "</div>\r\n";

const std::string kOneLine =
    "<p>热卖推荐</p>\n"
    "<img usemap=#hot src='a.jpg' alt=促销>\n"
    "<map name=hot><area coords=1,2,3,4 shape=rect href=x><area shape=circle coords='50,50,20' href='y'></map>\n"
    "<p>新品</p>\n";

const std::string kSeveral =
    "<img src=\"a.jpg\" usemap=\"#m1\"><img src=\"b.jpg\" usemap=\"#m2\">\r\n"
    "<map name=\"m1\">\r\n"
    "\t<area shape=\"rect\" href=\"http://a\">\r\n"
    "</map>\r\n"
    "<map name=\"m2\" id=\"map1\">\r\n"
    "\t<area coords=\"0,0,10,10\" href=\"http://b\"/>\r\n"
    "</map>\r\n"
    "<img src=\"c.jpg\">\r\n";

const std::string kLinked =
    "<a href=\"http://shop\"><img src=\"a.jpg\"></a><a href=\"http://x\"><img src=\"b.jpg\"/></a>";

// `text` with its one `from` replaced by `to`; a `from` that does not occur
// exactly once is a mistake in the test.
std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "\"" << from << "\" is not in the block exactly once";
    return text;
  }
  return text.replace(at, from.size(), to);
}

std::vector<double> Doubles(const std::vector<int> &numbers) { return {numbers.begin(), numbers.end()}; }

TEST(SetAreaCoords, ChangesOnlyTheValue) {
  struct Case {
    const char *name;
    std::string block;
    std::size_t area;
    std::vector<int> coords;
    std::string expected;
  };
  const Case kCases[] = {
      {"double quotes", kIndented, 0, {30, 10, 130, 60},
       ReplaceOnce(kIndented, "coords=\"0,0,100,50\"", "coords=\"30,10,130,60\"")},
      {"coords after href", kIndented, 1, {230, 10, 330, 60},
       ReplaceOnce(kIndented, "coords=\"200,0,300,50\"", "coords=\"230,10,330,60\"")},
      {"unquoted", kOneLine, 0, {7, 8, 9, 10}, ReplaceOnce(kOneLine, "coords=1,2,3,4", "coords=7,8,9,10")},
      {"single quotes, a circle", kOneLine, 1, {60, 55, 20},
       ReplaceOnce(kOneLine, "coords='50,50,20'", "coords='60,55,20'")},
      {"self-closing", kSeveral, 1, {5, 5, 15, 15},
       ReplaceOnce(kSeveral, "coords=\"0,0,10,10\"", "coords=\"5,5,15,15\"")},
      {"spaces and references in the value", "<area coords = ' 1, 2,&#32;3 ,4 '>", 0, {-1, 0, 3, 4},
       "<area coords = '-1,0,3,4'>"},
      {"no coords", kSeveral, 0, {1, 2, 3, 4},
       ReplaceOnce(kSeveral, "href=\"http://a\">", "href=\"http://a\" coords=\"1,2,3,4\">")},
      {"no coords, no attributes", "<area/>", 0, {1, 2, 3, 4}, "<area coords=\"1,2,3,4\"/>"},
      {"no coords, a space before />", "<AREA href=x />", 0, {1, 2, 3, 4}, "<AREA href=x coords=\"1,2,3,4\" />"},
      {"coords without a value", "<area href=x coords>", 0, {1, 2, 3, 4}, "<area href=x coords=\"1,2,3,4\">"},
      {"coords with an empty value", "<area coords= >", 0, {1, 2, 3, 4}, "<area coords= 1,2,3,4>"},
      // "href=" would take an attribute written after it as its value.
      {"last attribute without its value", "<area href=>", 0, {1, 2, 3, 4}, "<area coords=\"1,2,3,4\" href=>"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageMaps maps = FindImageMaps(c.block);
    const std::string edited = ApplyChanges(c.block, SetAreaCoords(maps.areas.at(c.area), c.coords));
    EXPECT_EQ(edited, c.expected);
    const ImageMaps after = FindImageMaps(edited);
    ASSERT_EQ(after.areas.size(), maps.areas.size());
    EXPECT_EQ(after.areas[c.area].zone.coords, Doubles(c.coords));
  }
}

TEST(AddArea, InsertsOneLineBeforeTheMapsEnd) {
  const NewArea area{{10, 10, 50, 50}, "http://shop/?a=1&b=2", "新品\"上市\""};
  const std::string line =
      "<area shape=\"rect\" coords=\"10,10,50,50\" href=\"http://shop/?a=1&amp;b=2\" target=\"_blank\" "
      "title=\"新品&quot;上市&quot;\">";
  const std::string plain = "<area shape=\"rect\" coords=\"10,10,50,50\" href=\"http://shop/?a=1&amp;b=2\" "
                            "target=\"_blank\">";
  struct Case {
    const char *name;
    std::string block;
    std::size_t image;
    NewArea area;
    std::string expected;
    std::size_t index;
  };
  const Case kCases[] = {
      {"indented as the map's areas", kIndented, 0, area,
       ReplaceOnce(kIndented, "  </map>", "    " + line + "\r\n  </map>"), 2},
      // The areas share the map's line: a line of its own, at the map's
      // indentation plus the block's step (none here), </map> on the next.
      {"after areas on the map's line", kOneLine, 0, {{10, 10, 50, 50}, "http://shop/?a=1&b=2", ""},
       ReplaceOnce(kOneLine, "</map>", "\n" + plain + "\n</map>"), 2},
      {"tab indentation", kSeveral, 1, {{10, 10, 50, 50}, "http://shop/?a=1&b=2", ""},
       ReplaceOnce(kSeveral, "href=\"http://b\"/>\r\n", "href=\"http://b\"/>\r\n\t" + plain + "\r\n"), 2},
      {"an empty map, one step in", "<div>\n  <img usemap=\"#e\">\n  <map name=\"e\"></map>\n</div>", 0, area,
       "<div>\n  <img usemap=\"#e\">\n  <map name=\"e\">\n    " + line + "\n  </map>\n</div>", 0},
      {"an empty map, the block not indented", "<img usemap=\"#e\">\r\n<map name=\"e\">\r\n</map>", 0, area,
       "<img usemap=\"#e\">\r\n<map name=\"e\">\r\n" + line + "\r\n</map>", 0},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageMaps maps = FindImageMaps(c.block);
    const std::optional<AddedArea> added = AddArea(c.block, maps, maps.images.at(c.image), c.area);
    ASSERT_TRUE(added);
    const std::string edited = ApplyChanges(c.block, added->changes);
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(added->index, c.index);
    const ImageMaps after = FindImageMaps(edited);
    ASSERT_EQ(after.areas.size(), maps.areas.size() + 1);
    EXPECT_EQ(after.areas[c.index].zone.coords, Doubles(c.area.coords));
    EXPECT_EQ(after.areas[c.index].href, c.area.href);
    EXPECT_EQ(after.areas[c.index].map, after.images[c.image].map);
  }
}

TEST(AddArea, GivesAnImageWithoutAMapOne) {
  const NewArea area{{1, 1, 20, 20}, "http://c", ""};
  const std::string line = "<area shape=\"rect\" coords=\"1,1,20,20\" href=\"http://c\" target=\"_blank\">";
  const std::string image = markup::DefaultCustomImageUrl.data();
  const std::string head = image.substr(0, markup::DefaultCustomImageBreak);
  const std::string tail = image.substr(markup::DefaultCustomImageBreak);
  struct Case {
    const char *name;
    std::string block;
    std::size_t image;
    std::string expected;
    std::size_t index;
  };
  const Case kCases[] = {
      // "map1" is taken by an id: the next name; white space follows, so the
      // map gets lines of its own, its area one tab in as the block indents.
      {"several maps, tabs", kSeveral, 2,
       ReplaceOnce(kSeveral, "<img src=\"c.jpg\">",
                   "<img src=\"c.jpg\" usemap=\"#map2\">\r\n<map name=\"map2\">\r\n\t" + line + "\r\n</map>"),
       2},
      {"the designer's default code", markup::DefaultCustomCode(), 0,
       "<img \r\nsrc=\"" + head + "\r\n" + tail + "\" alt=\" 01.jpg\" usemap=\"#map1\"/>\r\n<map name=\"map1\">\r\n" +
           line + "\r\n</map>\r\n",
       0},
      {"indented, after the link the image is all of",
       "<div>\n    <a href=\"x\"><img src=\"a.jpg\"></a>\n</div>\n", 0,
       "<div>\n    <a href=\"x\"><img src=\"a.jpg\" usemap=\"#map1\"></a>\n    <map name=\"map1\">\n        " + line +
           "\n    </map>\n</div>\n",
       0},
      // Images set edge to edge stay so: the map in one piece.
      {"in a link, edge to edge", kLinked, 0,
       ReplaceOnce(ReplaceOnce(kLinked, "\"a.jpg\">", "\"a.jpg\" usemap=\"#map1\">"), "</a><a href=\"http://x\">",
                   "</a><map name=\"map1\">" + line + "</map><a href=\"http://x\">"),
       0},
      {"at the block's end", "<img src=a.jpg>", 0,
       "<img src=a.jpg usemap=\"#map1\"><map name=\"map1\">" + line + "</map>", 0},
      // A usemap that names no map: the map takes its name.
      {"a usemap naming a missing map", "<img usemap='#Gone' src=a>\n<area coords=1,1,2,2>", 0,
       "<img usemap='#Gone' src=a>\n<map name=\"Gone\">\n" + line + "\n</map>\n<area coords=1,1,2,2>", 0},
      {"a usemap naming nothing", "<img usemap=nohash>", 0,
       "<img usemap=#map1><map name=\"map1\">" + line + "</map>", 0},
      {"a usemap without a value", "<img usemap>", 0,
       "<img usemap=\"#map1\"><map name=\"map1\">" + line + "</map>", 0},
      // Names are unique in any case, against maps and usemaps alike.
      {"names taken", "<img usemap=#MAP1><img src=b><map id=Map2></map>", 1,
       "<img usemap=#MAP1><img src=b usemap=\"#map3\"><map name=\"map3\">" + line + "</map><map id=Map2></map>", 0},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageMaps maps = FindImageMaps(c.block);
    const std::optional<AddedArea> added = AddArea(c.block, maps, maps.images.at(c.image), area);
    ASSERT_TRUE(added);
    const std::string edited = ApplyChanges(c.block, added->changes);
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(added->index, c.index);
    const ImageMaps after = FindImageMaps(edited);
    ASSERT_EQ(after.areas.size(), maps.areas.size() + 1);
    ASSERT_TRUE(after.images.at(c.image).map);
    EXPECT_EQ(after.areas[c.index].map, after.images[c.image].map);
    EXPECT_EQ(after.areas[c.index].zone.coords, Doubles(area.coords));
  }
}

TEST(AddArea, RefusesWhatItCannotPlace) {
  const NewArea area{{1, 1, 20, 20}, "http://c", ""};
  for (const char *block : {"<img usemap=#m><map name=m><area coords=1,2,3,4>", "<img src=\"a.jpg\""}) {
    SCOPED_TRACE(block);
    const ImageMaps maps = FindImageMaps(block);
    EXPECT_FALSE(AddArea(block, maps, maps.images.at(0), area));
  }
}

TEST(RemoveArea, RemovesTheTagAndALineItWasAloneOn) {
  struct Case {
    const char *name;
    std::string block;
    std::size_t area;
    std::string expected;
  };
  const Case kCases[] = {
      {"alone on its line", kIndented, 0,
       ReplaceOnce(kIndented, "    <area shape=\"rect\" coords=\"0,0,100,50\" href=\"http://a\">\r\n", "")},
      {"tabs and a self-closing tag", kSeveral, 1,
       ReplaceOnce(kSeveral, "\t<area coords=\"0,0,10,10\" href=\"http://b\"/>\r\n", "")},
      {"sharing its line", kOneLine, 0, ReplaceOnce(kOneLine, "<area coords=1,2,3,4 shape=rect href=x>", "")},
      {"spaces after it, LF", "<map>\n <area coords=1,2,3,4> \n</map>", 0, "<map>\n</map>"},
      {"the last line takes the line end before it", "<map>\r\n<area coords=1,2,3,4>", 0, "<map>"},
      {"the only line", "<area coords=1,2,3,4>", 0, ""},
      {"after a lone <", "<<area coords=1,2,3,4>b>", 0, "< b>"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageMaps maps = FindImageMaps(c.block);
    const std::string edited = ApplyChanges(c.block, RemoveArea(c.block, maps.areas.at(c.area)));
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(FindImageMaps(edited).areas.size(), maps.areas.size() - 1);
  }
}

TEST(ApplyChanges, AppliesEachToTheTextAsItWas) {
  EXPECT_EQ(ApplyChanges("abcdef", {{1, 2, "X"}, {4, 0, "Y"}}), "aXdYef");
  EXPECT_EQ(ApplyChanges("abc", {}), "abc");
}

TEST(DocumentPosition, CountsLineBreaksOnceAndUtf16Units) {
  const std::string text = "中\r\nab\n😀\rc";
  EXPECT_EQ(DocumentPosition(text, 0), 0u);
  EXPECT_EQ(DocumentPosition(text, 3), 1u);
  EXPECT_EQ(DocumentPosition(text, 5), 2u);
  EXPECT_EQ(DocumentPosition(text, 8), 5u);
  EXPECT_EQ(DocumentPosition(text, 12), 7u);
  EXPECT_EQ(DocumentPosition(text, 14), 9u);
}

}  // namespace
}  // namespace design
