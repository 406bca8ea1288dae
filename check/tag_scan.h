#ifndef CHECK_TAG_SCAN_H_
#define CHECK_TAG_SCAN_H_

// Internal to the check: tags read from the text as a browser's tokenizer
// reads them, for the places the parser's tree does not give (where an
// attribute's value stands, where a tag ends) and for a quick look at the
// nesting before the parser runs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Span: bytes [from, to) of a text.
struct Span {
  std::size_t from = 0;
  std::size_t to = 0;
};

// Tag, TagAt()
//
// The tag whose "<" is at `at`: a start tag ("<" and a letter) or an end tag
// ("</" and a letter), its name as written, and where it ends, just after
// its ">" (the end of the text when it has none). Quoted attribute values
// may hold ">". nullopt when no tag starts at `at`.
//
// Example: TagAt("<img src='a>b'/>x", 0) gives a start tag "img", self-closing,
// ending at 16.
struct Tag {
  bool end = false;
  std::string_view name;
  Span whole;
  bool selfClosing = false;  // written "/>"
  bool closed = true;        // has its ">"
};
std::optional<Tag> TagAt(std::string_view text, std::size_t at);

// Attribute
//
// Where an attribute of a start tag stands: the whole attribute and its
// value, without quotes (empty at the name's end when it has none).
struct Attribute {
  Span whole;
  Span value;
};

// NamedAttribute, AttributesOf()
//
// Every attribute of the start tag `tag` in `text`, in the order written,
// repeated names included: its name as written and where it stands.
//
// Example: AttributesOf("<img src=a.jpg alt>", tag) gives "src" with the
// value span of a.jpg, then "alt" with an empty value.
struct NamedAttribute {
  std::string_view name;
  Attribute attribute;
};
std::vector<NamedAttribute> AttributesOf(std::string_view text, const Tag &tag);

// SameName(), LowerName()
//
// ASCII case-insensitive equality, as HTML compares tag and attribute names,
// and a name in ASCII lower case, other bytes kept.
//
// Example: SameName("IMG", "img"), LowerName("Map1") == "map1".
bool SameName(std::string_view a, std::string_view b);
std::string LowerName(std::string_view name);

// IsVoidElement()
//
// Whether `name` (any case) is an element that has no content and no end
// tag, such as img, br and area.
bool IsVoidElement(std::string_view name);

// NestingCut()
//
// The offset of the first start tag in `text` that would leave more than
// `maxDepth` elements open, or the text's size. Counts as a browser would
// roughly: void and self-closed elements open nothing, an end tag closes the
// nearest open element of its name, a paragraph, list item or table cell
// closes the one before it, comments are skipped. Tags in the text of
// script, style, textarea and the like count too: the parser reads most of
// those as markup, and script and style as text or not depending on what
// they hold. Meant as a bound never below the parser's depth, not an exact
// depth.
//
// Example: NestingCut("<b><b><b>", 2) == 6.
std::size_t NestingCut(std::string_view text, std::size_t maxDepth);

}  // namespace check

#endif  // CHECK_TAG_SCAN_H_
