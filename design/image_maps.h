#ifndef DESIGN_IMAGE_MAPS_H_
#define DESIGN_IMAGE_MAPS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/tag_scanner.h"
#include "design/zone.h"

namespace design {

// Area, Map, Image, ImageMaps
//
// The image maps of a custom block as the browser builds them from its
// tags, with each element's tag (and so the ranges to edit it in place).
struct Area {
  // Among all the block's <area> elements in document order, in or out of
  // a map: the position of this area in the preview page's
  // document.querySelectorAll('area').
  std::size_t index = 0;
  Tag tag;
  // The shape ("rect" when missing or not known, "circ" and "polygon" and
  // "rectangle" read as browsers do, any case) and coords as the browser
  // reads them (an empty list without coords).
  Zone zone;
  // Whether it can be moved and resized: a complete tag, an editable zone
  // (IsEditableZone) and coords that are a plain list of numbers.
  bool editable = false;
  std::string href;                 // decoded; empty without one
  std::optional<std::size_t> map;   // the innermost open map holding it, an index in ImageMaps::maps
};

struct Map {
  Tag tag;
  std::optional<Tag> endTag;        // its </map>, absent when the block leaves it open
  std::string name;                 // decoded name attribute, empty without one
  std::string id;                   // decoded id attribute, empty without one
  std::vector<std::size_t> areas;   // indexes in ImageMaps::areas, in document order
};

struct Image {
  // Among all the block's <img> elements (an <image> tag included: browsers
  // make it an img) in document order: the position in the preview page's
  // document.querySelectorAll('img').
  std::size_t index = 0;
  Tag tag;
  // The map its usemap names, an index in ImageMaps::maps: the text after
  // the usemap's first "#", not empty, matched exactly against the name or
  // id of the maps, the first in document order (the HTML standard's rule).
  std::optional<std::size_t> map;
  // When the image ends a link (its next tag is </a>, only white space
  // between), that </a>; a map added for the image goes after it.
  std::optional<Tag> linkEnd;
};

struct ImageMaps {
  std::vector<Image> images;
  std::vector<Map> maps;
  std::vector<Area> areas;
};

// HashName()
//
// The name a usemap value refers to, by the HTML standard's hash-name rule:
// what follows its first "#", when that is not empty. A map answers to it
// when its name or its id is exactly that, case included, as browsers now
// match them.
//
// Example: HashName("#Map") == "Map", HashName("page.htm#m") == "m", and
// HashName("m") and HashName("#") are empty.
std::optional<std::string_view> HashName(std::string_view usemap);

// FindImageMaps()
//
// The images, maps and areas of `block` (any bytes), read with TagScanner:
// nothing inside comments or raw text counts, nor inside <template>, whose
// content is not part of the page's document. Never fails.
//
// The preview page holds the custom block and then the search box, which
// has no image and no area, so the pane numbers areas and images as the
// page's document.querySelectorAll('area') and ('img') list them; a page
// whose own scripts add such elements shifts the numbers, which FindArea()
// and FindImage() then refuse.
//
// Example: for "<img src=a.jpg usemap=#m><map name=m><area coords=1,2,3,4>
// </map>", images[0].map == 0 and maps[0].areas == {0}, and areas[0].zone
// is a rect with coords {1, 2, 3, 4}, editable.
ImageMaps FindImageMaps(std::string_view block);

// FindArea()
//
// The area the page reported: the one at `index` whose coords are the
// numbers the page read (`shownCoords`: the whole list, each within 0.001),
// or nullptr when there is none at `index` or its coords differ, so that a
// page and a text that disagree never lead to editing the wrong element.
// The pane reads an area's coords attribute by the same rules
// (ParseNumberList) and reports the numbers unrounded.
//
// Example: FindArea(maps, 0, {1, 2, 3, 4}) is &maps.areas[0] for the
// example above; FindArea(maps, 0, {1, 2, 3, 5}) is nullptr.
const Area *FindArea(const ImageMaps &maps, std::size_t index, const std::vector<double> &shownCoords);

// FindImage()
//
// The image at `index` when the page shows `imageCount` images, as many as
// the block holds; nullptr otherwise.
const Image *FindImage(const ImageMaps &maps, std::size_t index, std::size_t imageCount);

}  // namespace design

#endif  // DESIGN_IMAGE_MAPS_H_
