#ifndef DESIGN_ZONE_EDITS_H_
#define DESIGN_ZONE_EDITS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/image_maps.h"

namespace design {

// TextChange, ApplyChanges()
//
// One change to a text: `removed` bytes at `offset` replaced by `inserted`.
// An edit is a list of them in ascending order of offset, not overlapping,
// every offset (and offset + removed) on a character boundary and never
// between the CR and LF of a line break; each is applied to the text as it
// was before the edit (so from the last to the first, or with
// ApplyChanges()). Every byte outside the changes stays as it is.
//
// Example: ApplyChanges("abcdef", {{1, 2, "X"}, {4, 0, "Y"}}) == "aXdYef".
struct TextChange {
  std::size_t offset = 0;
  std::size_t removed = 0;
  std::string inserted;
};
std::string ApplyChanges(std::string_view text, const std::vector<TextChange> &changes);

// DocumentPosition()
//
// Where byte `offset` of `text` falls in a text document that holds `text`
// with each line break (CR LF, LF or a lone CR) as one character and the
// rest in UTF-16 units, as the custom code's memo holds the block.
//
// Example: DocumentPosition("中\r\nab", 6) == 3.
std::size_t DocumentPosition(std::string_view text, std::size_t offset);

// SetAreaCoords()
//
// Writes `coords` (FormatCoords) as the coords of `area`, an area of
// FindImageMaps() of the block: only the bytes of its value change, its quotes
// kept; a coords without a value gets one ("=" and the value in double
// quotes) and an area without coords gets ` coords="…"` after its last
// attribute, before its ">" or "/>". Nothing for an incomplete tag.
//
// Example: for the block <area shape=rect coords='1, 2, 3, 4' href=a>,
// SetAreaCoords(area, {5, 6, 7, 8}) is one change: the 10 bytes
// "1, 2, 3, 4" replaced by "5,6,7,8".
std::vector<TextChange> SetAreaCoords(const Area &area, const std::vector<int> &coords);

// NewArea, AddedArea, AddArea()
//
// Adds a rectangle zone to `image`, an image of `maps` == FindImageMaps(
// `block`): <area shape="rect" coords="x1,y1,x2,y2" href="…"
// target="_blank"> (with title="…" after target when `title` is not empty;
// values escaped with EscapeAttributeValue()). The block's line ends are
// those of its first line break (CR LF when it has none); its indentation
// step is a tab when the first indented line starts with one, else the
// fewest spaces any line starts with (none when no line is indented).
//
// An image with a map: the area is one new line before the map's </map>,
// indented as the last of the map's areas that starts a line, else as the
// map's line plus one step. When something precedes </map> on its line,
// the new line goes before </map> and </map> moves to a line of its own,
// indented as the map's line.
//
// An image without a map gets one: named by its usemap when that names a
// map that is not there, else a new name ("map1", "map2", ... the first
// not used in any case by a map's name or id or by a usemap), the image's
// usemap set to "#name" (added after its last attribute, or its value
// replaced when it names nothing). The map goes right after the image's
// tag, or after the </a> of a link the image ends, which leaves the link's
// content (and so what it underlines) as it was. A map renders
// nothing but the white space inside it, which collapses with white space
// around it: so when white space already follows that point the map is
// written on lines of its own (<map name="…">, the area indented one step
// more, </map>, each starting with a line end, indented as the image's
// line), and otherwise in one piece without white space, so that images
// set edge to edge stay so.
//
// `index` is the new area's index in the block after the change. Refused
// (nullopt) for an incomplete tag and for a map without </map>.
//
// Example: for the block "<img usemap=\"#m\">\r\n<map name=\"m\">\r\n  <area
// coords=\"1,2,3,4\">\r\n</map>", its image and {{5, 5, 9, 9}, "http://a",
// ""}, the one change inserts "  <area shape=\"rect\" coords=\"5,5,9,9\"
// href=\"http://a\" target=\"_blank\">\r\n" before "</map>"; index 1.
struct NewArea {
  std::vector<int> coords;  // x1,y1,x2,y2
  std::string href;         // the link as the seller gave it, unescaped
  std::string title;        // empty for none
};

struct AddedArea {
  std::vector<TextChange> changes;
  std::size_t index = 0;    // of the new area among the block's areas after the change
};

std::optional<AddedArea> AddArea(std::string_view block, const ImageMaps &maps, const Image &image,
                                 const NewArea &area);

// RemoveArea()
//
// Removes `area`, an area of FindImageMaps(`block`): its tag, and when the
// tag is alone on its line (only spaces and tabs around it) the whole line
// with its line end, so that no empty line stays (the last line takes the
// line end before it). A tag right after a lone "<" is replaced by a space,
// so that the "<" does not start a tag with what followed. Nothing for an
// incomplete tag.
//
// Example: "<map>\r\n  <area coords=\"1,2,3,4\">\r\n</map>" loses
// "  <area coords=\"1,2,3,4\">\r\n".
std::vector<TextChange> RemoveArea(std::string_view block, const Area &area);

}  // namespace design

#endif  // DESIGN_ZONE_EDITS_H_
