#ifndef CHECK_MEMO_TEXT_H_
#define CHECK_MEMO_TEXT_H_

// Internal to the check: texts counted in lines and characters as the
// designer's memo shows them, and the form of the custom block the parser
// reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Position
//
// A place in a text: 1-based line, 1-based column in characters.
struct Position {
  int line = 1;
  int column = 1;
};

// PositionIn()
//
// The position of byte `offset` of `text` (a setting's bytes, any bytes),
// counted as the memo shows the text: a line ends at CR LF, a lone CR, a
// lone LF, U+2029 and the two characters the memo also takes for a block
// break, U+FDD0 and U+FDD1; a character is a well-formed UTF-8 sequence or a
// single byte that is not part of one; a byte-order mark at the very start
// counts for nothing, the memo drops it. An offset inside a character or a
// CR LF gives the place of that character or break.
//
// Example: PositionIn("a\r\n中b", 7) == {2, 2}.
Position PositionIn(std::string_view text, std::size_t offset);

// OffsetIn()
//
// The offset in `text` of the character at `position`, counted as
// PositionIn() counts: the inverse of PositionIn() for the first byte of
// each character; a column past its line's end gives the line's end, a
// line past the last the text's end.
//
// Example: OffsetIn("a\r\n中b", {2, 2}) == 6.
std::size_t OffsetIn(std::string_view text, Position position);

// CharacterCount()
//
// The characters of `text` counted as PositionIn() counts them, a line
// break counting one.
//
// Example: CharacterCount("a\r\n中") == 3.
int CharacterCount(std::string_view text);

// MemoText
//
// A setting as the memo shows it, rewritten for the parser so that each of
// its characters is one character of the memo and the parser counts lines
// and columns as the memo does: valid UTF-8; line breaks only CR LF, CR or
// LF, one wherever the memo breaks a line; each invalid byte, control
// character (other than tab, CR and LF) and C1 control replaced by U+FFFD,
// which the parser counts as a column where it would drop those; a form
// feed becomes a space, as HTML takes it for one; no byte-order mark.
// Offsets below are byte offsets in text().
//
// Example: MemoText("<b>\xFF</b>\r\n").text() == "<b>\xEF\xBF\xBD</b>\r\n",
// and position {1, 5} is the "<" of "</b>".
class MemoText {
 public:
  explicit MemoText(std::string_view setting);

  const std::string &text() const { return parsed; }
  int lineCount() const { return static_cast<int>(lineStarts.size()); }
  // Characters on `line`, without its break.
  int lineLength(int line) const;

  Position positionOf(std::size_t offset) const;
  // The offset of `position`, moved onto the text: a line past the last is
  // the last, a column past the line's end is its end.
  std::size_t offsetOf(Position position) const;
  // Characters from `from` to `to`, a line break counting one.
  int length(std::size_t from, std::size_t to) const;

 private:
  // Characters in [0, offset).
  std::size_t charactersBefore(std::size_t offset) const;
  std::size_t lineEnd(std::size_t line) const;

  std::string parsed;
  std::vector<std::size_t> lineStarts;  // offset of each line's first byte
  std::vector<std::uint32_t> chunkCharacters;  // characters before each chunk of kChunk bytes
};

}  // namespace check

#endif  // CHECK_MEMO_TEXT_H_
