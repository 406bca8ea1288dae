#ifndef DESIGN_TAG_SCANNER_H_
#define DESIGN_TAG_SCANNER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// Span
//
// A range of bytes in a text: `size` bytes from `offset`.
struct Span {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::size_t end() const { return offset + size; }
};

// Attribute, Tag
//
// A tag as it stands in the text, with the ranges needed to edit it in
// place. Names are lower-cased (ASCII letters only, as browsers do); values
// are the raw bytes between the quotes, character references undecoded.
struct Attribute {
  std::string name;  // lower-cased
  Span nameSpan;     // the name as written
  Span valueSpan;    // the value without its quotes; empty where it would start when there is none
  char quote = 0;    // '"', '\'', or 0 for an unquoted value or none
  bool hasValue = false;  // written with "="
  Span span;         // from the name to the end of the value, its closing quote included
};

struct Tag {
  std::string name;       // lower-cased
  bool end = false;       // </name ...>
  bool selfClosing = false;  // ends with "/>" (a "/" ending an unquoted value does not count)
  bool complete = true;   // false when the text ends inside the tag: browsers drop such a tag
  Span span;              // from "<" to ">" included, or to the text's end
  Span nameSpan;
  std::vector<Attribute> attributes;  // in the order written, repeats included
  // Right after the last attribute (or the name when there is none): where
  // an added attribute goes, written with a space before it.
  std::size_t attributesEnd = 0;
};

// Passed
//
// What TagScanner passes over between tags, for a caller that shows the
// code as browsers read it: markup that makes no element (a comment,
// another "<!...>" or "<?...>", a "</" that starts no end tag, "</>"), and
// the raw text of an element read as raw text, where browsers decode
// character references only in title and textarea; the raw text of an
// element is told even when it is empty.
struct Passed {
  enum class Kind { Markup, RawText, EscapableRawText };
  Kind kind = Kind::Markup;
  Span span;
};

// TagScanner, ScanTags()
//
// The tags of a block of HTML in document order, found as a browser's
// tokenizer finds them, without building a tree: comments ("<!--" to "-->"
// or "--!>", and the abrupt "<!-->" and "<!--->"), other "<!...>" and
// "<?...>", and "</" not followed by a letter are skipped; a "<" not
// followed by a letter, "!", "/" or "?" is text. After the start tag of an
// element whose content browsers read as raw text (script, style, textarea,
// title, xmp, iframe, noembed, noframes, noscript, the pane running
// scripts), everything up to its end tag is text, "<!--" and nested
// "<script" inside a script included as browsers read them; after
// "<plaintext>" the rest is. Foreign content (svg, math) is read as HTML.
// Any bytes are accepted: invalid UTF-8 and NULs are bytes like others, and
// since every delimiter is ASCII no multi-byte character is split; a text
// ending inside a tag gives that tag with `complete` false, last.
// Given `passed`, the scanner appends to it what it passes over, in order,
// as it reads on; it reads the same either way.
//
// Example: ScanTags("<p>a<!-- <b> --><IMG src=x alt='1>2'/>") gives "p"
// and "img" with attributes "src" (unquoted value "x") and "alt" (value
// "1>2" quoted with '), self-closing.
class TagScanner {
 public:
  explicit TagScanner(std::string_view text, std::vector<Passed> *passed = nullptr) : text(text), passed(passed) {}

  // Writes the next tag into `tag` (its storage reused); false at the end.
  bool next(Tag &tag);
  // Reads what follows the last tag, a start tag of a raw text element, as
  // markup after all: a parser building the tree knows when such a tag made
  // no element whose content is text (in svg or math, or a tag it ignored).
  void readAsMarkup() { rawElement.clear(); }

 private:
  void pass(Passed::Kind kind, std::size_t from, std::size_t to);

  std::string_view text;
  std::vector<Passed> *passed;
  std::size_t position = 0;
  // The element whose raw text follows the last tag, empty for none.
  std::string rawElement;
};

std::vector<Tag> ScanTags(std::string_view text);

// TagAt()
//
// The tag whose "<" is at `at`, read as TagScanner reads a tag: a start tag
// ("<" and an ASCII letter) or an end tag ("</" and a letter), to its ">"
// (quoted values may hold one) or, `complete` false, to the text's end.
// What stands before `at` is not looked at, so this is for a caller that
// knows a tag starts there; it gives nothing about comments or raw text.
// nullopt when no tag starts at `at` (past the end included). The second
// form writes the tag into `tag`, its storage reused as TagScanner::next()
// does, for a caller reading many; false, `tag` untouched, for none.
//
// Example: TagAt("x<IMG src='a>b'/>", 1) gives "img", self-closing, its
// span {1, 16}; TagAt("a < b", 2) is nullopt.
std::optional<Tag> TagAt(std::string_view text, std::size_t at);
bool TagAt(std::string_view text, std::size_t at, Tag &tag);

// FindAttribute()
//
// The first attribute of `tag` called `lowerName`, the one browsers keep
// (they drop repeats), or nullptr.
const Attribute *FindAttribute(const Tag &tag, std::string_view lowerName);

// SameName(), LowerName()
//
// Names as HTML compares them: equal but for the case of ASCII letters,
// other bytes compared as they are; a name with its ASCII letters in lower
// case.
//
// Example: SameName("IMG", "img"), !SameName("Ä", "ä"), LowerName("Map1") == "map1".
bool SameName(std::string_view a, std::string_view b);
std::string LowerName(std::string_view name);

// IsHtmlSpace()
//
// Whether `c` is ASCII white space as HTML reads it between attributes and
// in attribute values' lists: space, tab, LF, CR and form feed.
inline bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// SkippedMarkupEnd()
//
// Where the markup that TagScanner passes over at the "<" at `at` ends: a
// comment, another "<!...>" or "<?...>", a "</" followed by neither a
// letter nor ">" (to its ">" or the text's end), or a dropped "</>"; `at`
// itself when that "<" starts a tag or is text. Only for a "<" that stands
// where markup is read, not inside raw text.
//
// Example: SkippedMarkupEnd("a<!-- b -->c", 1) == 11, SkippedMarkupEnd("a < b", 2) == 2.
std::size_t SkippedMarkupEnd(std::string_view text, std::size_t at);

// IsRawTextElement()
//
// Whether browsers read the content of the element called `lowerName` as
// text up to its end tag, as TagScanner does: script, style, textarea,
// title, xmp, iframe, noembed, noframes, noscript and plaintext (to the end).
bool IsRawTextElement(std::string_view lowerName);

// IsVoidElement()
//
// Whether the element called `name` (any case) has no content and no end
// tag, so that its start tag opens nothing: area, br, img, input and the
// other void elements of HTML, with the obsolete ones browsers still treat
// so (basefont, bgsound, frame, keygen, param).
//
// Example: IsVoidElement("IMG"), !IsVoidElement("map").
bool IsVoidElement(std::string_view name);

}  // namespace design

#endif  // DESIGN_TAG_SCANNER_H_
