#include "design/image_maps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace design {
namespace {

// A sliced banner's code as image tools write it, with what must not count:
// an area in a comment and one in a template, and one outside any map.
const std::string kBanner =
    "<img src=\"banner.jpg\" usemap=\"#Map\" width=\"950\">\r\n"
    "<map name=\"Map\" id=\"Map\">\r\n"
    "  <area shape=\"rect\" coords=\"0,0,100,50\" href=\"http://a\">\r\n"
    "  <area shape=\"CIRC\" coords=\"200, 60, 30\" href=\"http://b?x=1&amp;y=2\">\r\n"
    "  <area shape=\"polygon\" coords=\"1,1 9,1 5,9\" href=\"c\">\r\n"
    "  <area shape=\"default\" href=\"d\">\r\n"
    "</map>\r\n"
    "<!-- <area coords=\"9,9,9,9\"> -->\r\n"
    "<template><img src=\"t.jpg\"><area coords=\"1,1,2,2\"></template>\r\n"
    "<a href=\"http://shop\"><img src=\"b.jpg\"> </a>\r\n"
    "<area coords=\"5,5,6,6\">\r\n";

TEST(FindImageMaps, ReadsImagesMapsAndAreasInDocumentOrder) {
  const ImageMaps maps = FindImageMaps(kBanner);
  ASSERT_EQ(maps.images.size(), 2u);
  ASSERT_EQ(maps.maps.size(), 1u);
  ASSERT_EQ(maps.areas.size(), 5u);
  EXPECT_EQ(maps.images[0].map, std::optional<std::size_t>(0));
  EXPECT_EQ(maps.images[1].map, std::nullopt);
  EXPECT_FALSE(maps.images[0].linkEnd);
  ASSERT_TRUE(maps.images[1].linkEnd);
  EXPECT_EQ(kBanner.substr(maps.images[1].linkEnd->span.offset, 4), "</a>");
  EXPECT_EQ(maps.maps[0].name, "Map");
  EXPECT_EQ(maps.maps[0].areas, (std::vector<std::size_t>{0, 1, 2, 3}));
  ASSERT_TRUE(maps.maps[0].endTag);
  EXPECT_EQ(kBanner.substr(maps.maps[0].endTag->span.offset, 6), "</map>");

  struct Expected {
    ZoneShape shape;
    std::vector<double> coords;
    bool editable;
    const char *href;
    std::optional<std::size_t> map;
  };
  const Expected kAreas[] = {
      {ZoneShape::Rect, {0, 0, 100, 50}, true, "http://a", 0},
      {ZoneShape::Circle, {200, 60, 30}, true, "http://b?x=1&y=2", 0},
      {ZoneShape::Poly, {1, 1, 9, 1, 5, 9}, true, "c", 0},
      {ZoneShape::Default, {}, false, "d", 0},
      {ZoneShape::Rect, {5, 5, 6, 6}, true, "", std::nullopt},
  };
  for (std::size_t i = 0; i < maps.areas.size(); ++i) {
    SCOPED_TRACE(i);
    const Area &area = maps.areas[i];
    EXPECT_EQ(area.index, i);
    EXPECT_EQ(area.zone.shape, kAreas[i].shape);
    EXPECT_EQ(area.zone.coords, kAreas[i].coords);
    EXPECT_EQ(area.editable, kAreas[i].editable);
    EXPECT_EQ(area.href, kAreas[i].href);
    EXPECT_EQ(area.map, kAreas[i].map);
    EXPECT_EQ(kBanner.substr(area.tag.span.offset, 6), "<area ");
  }
}

TEST(FindImageMaps, MatchesUsemapByTheHashNameRule) {
  struct Case {
    const char *name;
    const char *block;
    std::optional<std::size_t> map;
  };
  const Case kCases[] = {
      {"by name", "<img usemap=\"#m\"><map name=\"m\"></map>", 0},
      {"by id", "<img usemap=\"#m\"><map id=\"m\"></map>", 0},
      {"the first of that name", "<img usemap=#m><map name=m></map><map name=m></map>", 0},
      {"a map before or after the image", "<map name=x></map><map name=m></map><img usemap=#m>", 1},
      {"after the first #", "<img usemap=\"a.html#m\"><map name=\"m\"></map>", 0},
      {"names are case-sensitive", "<img usemap=\"#M\"><map name=\"m\"></map>", std::nullopt},
      {"no #", "<img usemap=\"m\"><map name=\"m\"></map>", std::nullopt},
      {"nothing after #", "<img usemap=\"#\"><map name=\"\"></map>", std::nullopt},
      {"references decoded", "<img usemap=\"#a&amp;b\"><map name=\"a&#38;b\"></map>", 0},
      {"an image tag is an img", "<image usemap=#m><map name=m></map>", 0},
      {"maps in a template do not count", "<img usemap=#m><template><map name=m></map></template>",
       std::nullopt},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageMaps maps = FindImageMaps(c.block);
    ASSERT_EQ(maps.images.size(), 1u);
    EXPECT_EQ(maps.images[0].map, c.map);
  }
}

TEST(FindImageMaps, ReadsShapesAndTellsWhichAreasCanBeEdited) {
  struct Case {
    const char *area;
    ZoneShape shape;
    bool editable;
  };
  const Case kCases[] = {
      {"<area coords=\"1,2,3,4\">", ZoneShape::Rect, true},
      {"<area shape=RECTANGLE coords=\"1,2,3,4\">", ZoneShape::Rect, true},
      {"<area shape=oval coords=\"1,2,3,4\">", ZoneShape::Rect, true},
      {"<area shape=\" circle\" coords=\"1,2,3,4\">", ZoneShape::Rect, true},
      {"<area shape=Circle coords=\"1,2,3\">", ZoneShape::Circle, true},
      {"<area shape=circle coords=\"1,2,0\">", ZoneShape::Circle, false},
      {"<area shape=POLY coords=\"1,2,3,4,5,6\">", ZoneShape::Poly, true},
      {"<area shape=poly coords=\"1,2,3,4,5\">", ZoneShape::Poly, false},
      {"<area shape=Default>", ZoneShape::Default, false},
      {"<area coords=\"1,2,3\">", ZoneShape::Rect, false},
      {"<area coords=\"1,2,3,4,5\">", ZoneShape::Rect, false},
      {"<area coords=\"10px,2,3,4\">", ZoneShape::Rect, false},
      {"<area coords=\"1&#44;2,3,4\">", ZoneShape::Rect, true},
      {"<area>", ZoneShape::Rect, false},
      {"<area coords=\"1,2,3,4\"", ZoneShape::Rect, false},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.area);
    const ImageMaps maps = FindImageMaps(c.area);
    ASSERT_EQ(maps.areas.size(), 1u);
    EXPECT_EQ(maps.areas[0].zone.shape, c.shape);
    EXPECT_EQ(maps.areas[0].editable, c.editable);
  }
}

TEST(FindArea, GivesTheAreaOnlyWhenThePageAgrees) {
  const ImageMaps maps = FindImageMaps(kBanner);
  EXPECT_EQ(FindArea(maps, 1, {200, 60, 30}), &maps.areas[1]);
  EXPECT_EQ(FindArea(maps, 1, {200, 60, 30.0004}), &maps.areas[1]);
  EXPECT_EQ(FindArea(maps, 1, {200, 60, 31}), nullptr);
  EXPECT_EQ(FindArea(maps, 1, {200, 60}), nullptr);
  EXPECT_EQ(FindArea(maps, 0, {200, 60, 30}), nullptr);
  EXPECT_EQ(FindArea(maps, 5, {}), nullptr);
  EXPECT_EQ(FindArea(maps, 3, {}), &maps.areas[3]);
}

TEST(FindImage, GivesTheImageOnlyWhenThePageShowsAsMany) {
  const ImageMaps maps = FindImageMaps(kBanner);
  EXPECT_EQ(FindImage(maps, 1, 2), &maps.images[1]);
  EXPECT_EQ(FindImage(maps, 1, 3), nullptr);
  EXPECT_EQ(FindImage(maps, 2, 2), nullptr);
}

}  // namespace
}  // namespace design
