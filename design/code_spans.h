#ifndef DESIGN_CODE_SPANS_H_
#define DESIGN_CODE_SPANS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// CodeKind, CodeSpan
//
// A part of a block of HTML that an editor shows in a colour of its own.
// `start` marks the first span of a tag or of markup that makes no element:
// a TagScanner started there reads on as one that came from the text's
// start, so reading can resume there after a change further on.
enum class CodeKind : std::uint8_t { Tag, AttributeName, AttributeValue, Comment, Reference };

struct CodeSpan {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  CodeKind kind = CodeKind::Tag;
  bool start = false;

  std::size_t end() const { return std::size_t{offset} + size; }
  bool operator==(const CodeSpan &other) const {
    return offset == other.offset && size == other.size && kind == other.kind && start == other.start;
  }
};

// CodeSpans()
//
// The coloured parts of `text` (any bytes), read as TagScanner reads the
// block: of each tag, its attribute names (AttributeName), their values
// with any quotes (AttributeValue) and the rest, "<" and the name, blanks,
// "=", ">" or "/>" (Tag); comments and other markup that makes no element
// (Comment); and character references (Reference) in text, in values and
// in the raw text of title and textarea: those the design library decodes
// in values, and "&" with a name of ASCII letters and digits and ";". Text,
// other raw text included, has no span. In order, not overlapping, none
// empty. Offsets are bytes; since every delimiter is ASCII, a text whose
// other characters each stand as one byte of 0x80 or more gives the same
// spans counted in those characters.
//
// Example: CodeSpans("<a href='x'>&amp;") gives Tag "<a ", AttributeName
// "href", Tag "=", AttributeValue "'x'", Tag ">" and Reference "&amp;".
std::vector<CodeSpan> CodeSpans(std::string_view text);

// CodeColoring
//
// CodeSpans() of a text being edited, read only as far as asked and read
// again after a change only from the tag or comment the change is in (or
// follows), so that a keystroke in a large block costs what the shown part
// costs. Offsets above 4 GiB are not supported.
//
// Example: CodeColoring coloring("<b>x</b>"); coloring.replace(4, 0, "<i>")
// then coloring.spans(0, 11) gives the spans of "<b>x<i></b>".
class CodeColoring {
 public:
  explicit CodeColoring(std::string text = std::string());

  const std::string &text() const { return code; }

  // `removed` bytes at `offset` replaced by `inserted`.
  void replace(std::size_t offset, std::size_t removed, std::string_view inserted);

  // The spans that reach into [from, to), in order, read up to `to` first.
  struct Range {
    const CodeSpan *begin = nullptr;
    const CodeSpan *end = nullptr;
  };
  Range spans(std::size_t from, std::size_t to);

  // How far the text has been read: the spans before it are known.
  std::size_t readUpTo() const { return readTo; }

 private:
  void readOn(std::size_t to);

  std::string code;
  std::vector<CodeSpan> known;  // the spans of [0, readTo)
  std::size_t readTo = 0;       // 0, the text's end or where a span with `start` begins
};

}  // namespace design

#endif  // DESIGN_CODE_SPANS_H_
