#ifndef CHECK_RULES_H_
#define CHECK_RULES_H_

// Internal to the check: the rules, each adding the problems it finds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/block_elements.h"
#include "check/block_tree.h"
#include "check/check.h"
#include "check/memo_text.h"
#include "design/tag_scanner.h"
#include "markup/settings.h"

namespace check {

// CheckStructure()
//
// What the block's tree says of it: elements, raw text, a comment or a tag
// that take in the shop page's later content; end tags that close nothing
// the block opened, or the shop's frame around it. An end tag that closes
// an element of the block is never a problem, whatever its name; void
// elements' end tags and the page's own html, head and body change nothing.
void CheckStructure(const MemoText &memo, const BlockTree &tree, std::vector<Problem> &problems);

// CheckElements()
//
// The rules over each element of the custom block: a tag the block ends
// in, addresses, content the custom module may remove.
void CheckElements(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems);

// CheckPage()
//
// What the block does to the shop page around it: style rules that reach
// past the block, attributes it puts on the page's html and body, and
// elements in the flow wider than the design's custom width.
void CheckPage(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
               std::vector<Problem> &problems);

// CheckImageMaps()
//
// The rules over image maps: names that images use and maps give, and each
// area's shape, coordinates, link and reach over its images, and whether
// the search box covers it where its image's place is known (CheckDesign()).
void CheckImageMaps(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
                    const std::vector<ImagePlace> &layout, std::vector<Problem> &problems);

// BoxRect, BoxInBlock()
//
// The search box's input and button as the shop page draws them over the
// custom block, in CSS pixels from the block's top-left; nullopt while a
// number field it needs holds no number.
struct BoxRect {
  double left, top, right, bottom;
};
std::optional<BoxRect> BoxInBlock(const markup::TSearchBoxSettings &settings);

// CheckFields()
//
// The rules over the other fields: number fields, the search box's place
// and its form's address, its two background images.
void CheckFields(const markup::TSearchBoxSettings &settings, std::vector<Problem> &problems);

// WholeNumber()
//
// A field's number as CSS and the commands both read it: leading spaces, a
// sign, decimal digits, within 32 bits; nullopt for anything else.
std::optional<std::int64_t> WholeNumber(std::string_view text);

// NameCloseness()
//
// How close a map called `name` is to the one a usemap asking for `wanted`
// meant, as the edits between them, case aside (0: the same but for case);
// nullopt where it is likely another map: neither the start of the other
// nor two letters or fewer apart. Of several similar maps, the closest is
// the one meant.
//
// Example: NameCloseness("map2", "Map2") == 0, NameCloseness("map2", "Map1")
// == 1, NameCloseness("banner", "baner") == 1, NameCloseness("Map", "map10")
// == 2, no NameCloseness("Map", "banner").
std::optional<std::size_t> NameCloseness(std::string_view wanted, std::string_view name);

// DeclaredSize, SizesDiffer()
//
// An image's width and height attributes as written (decoded), where it has
// them; two images' sizes differ where both give one of them and it is not
// the same number. A map drawn for one image may serve another only where
// they do not differ: its zones would miss the other's picture.
//
// Example: {"950", "150"} and {"950", nullopt} do not differ; {"950", "150"}
// and {"475", "75"} do.
struct DeclaredSize {
  std::optional<std::string> width;
  std::optional<std::string> height;
};
bool SizesDiffer(const DeclaredSize &a, const DeclaredSize &b);

// ProblemAt()
//
// A problem about `span` of the memo's text, with the severity of `code`.
Problem ProblemAt(const MemoText &memo, design::Span span, std::string_view code, std::string message);

// SeverityOf()
//
// The severity that Codes gives `code`.
Severity SeverityOf(std::string_view code);

// SpaceSeparated()
//
// The words of an attribute value that lists them (class, for, aria-…),
// split at HTML's white space.
//
// Example: SpaceSeparated(" a  b\tc") gives {"a", "b", "c"}.
std::vector<std::string> SpaceSeparated(std::string_view text);

// ShownText()
//
// `text` to be quoted in a message: valid UTF-8 (an invalid byte shown as
// U+FFFD), control characters and line breaks shown as spaces, cut after
// `maxCharacters` characters with "…".
//
// Example: ShownText("a\r\nb", 40) == "a  b".
std::string ShownText(std::string_view text, std::size_t maxCharacters = 40);

}  // namespace check

#endif  // CHECK_RULES_H_
