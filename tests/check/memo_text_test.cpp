#include "check/memo_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using check::MemoText;
using check::Position;

// The memo's lines and characters: what a QPlainTextEdit shows for the
// setting, read back with QString::fromUtf8() and its blocks.
TEST(PositionIn, CountsAsTheMemoShowsTheText) {
  const struct {
    const char *name;
    std::string text;
    std::size_t offset;
    int line;
    int column;
  } kCases[] = {
      {"CR LF", "a\r\nb", 3, 2, 1},
      {"lone CR", "a\rb", 2, 2, 1},
      {"lone LF", "a\nb", 2, 2, 1},
      {"CR, then CR LF", "a\r\r\nb", 4, 3, 1},
      {"inside CR LF", "a\r\nb", 2, 1, 2},
      {"Chinese and a tab", "中\t文b", 7, 1, 4},
      {"paragraph separator", "a\xE2\x80\xA9" "b", 4, 2, 1},
      {"block marks", "a\xEF\xB7\x90" "b\xEF\xB7\x91" "c", 8, 3, 1},
      {"line separator stays in its line", "a\xE2\x80\xA8" "b", 4, 1, 3},
      {"each invalid byte", "\xE4\xB8" "b", 2, 1, 3},
      {"surrogate, three bytes", "\xED\xA0\x80" "b", 3, 1, 4},
      {"mark at the start", "\xEF\xBB\xBF" "ab", 4, 1, 2},
      {"mark elsewhere", "a\xEF\xBB\xBF" "b", 4, 1, 3},
      {"NUL", std::string("a\0b", 3), 2, 1, 3},
      {"past the end", "ab\r\n", 9, 2, 1},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const Position position = check::PositionIn(c.text, c.offset);
    EXPECT_EQ(position.line, c.line);
    EXPECT_EQ(position.column, c.column);
  }
  EXPECT_EQ(check::CharacterCount("a\r\n中\xFF"), 4);
}

// Back from a position to the character's first byte, for every place of
// texts with each kind of line break and character.
TEST(OffsetIn, GoesBackToTheCharacterAtAPosition) {
  for (const std::string &text : {std::string("a\r\nb\rc\nd"), std::string("\xEF\xBB\xBF" "中\t文\xFF" "b\xE2\x80\xA9" "c"),
                                 std::string("<img\r\n src=\"a.jpg\">\r\n")}) {
    SCOPED_TRACE(text);
    Position last{0, 0};
    // A mark at the start counts for nothing: the first character is after it.
    for (std::size_t offset = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; offset < text.size(); ++offset) {
      const Position position = check::PositionIn(text, offset);
      if (position.line == last.line && position.column == last.column) continue;
      last = position;
      EXPECT_EQ(check::OffsetIn(text, position), offset) << position.line << ":" << position.column;
    }
  }
  EXPECT_EQ(check::OffsetIn("ab\r\ncd", {1, 9}), 2u);
  EXPECT_EQ(check::OffsetIn("ab\r\ncd", {3, 1}), 6u);
}

// The text the tree is built from: one character for each of the memo's,
// and only the line breaks HTML knows.
TEST(MemoText, RewritesWhatTheParserWouldCountOtherwise) {
  const struct {
    const char *name;
    std::string setting;
    std::string parsed;
  } kCases[] = {
      {"kept as it is", "<p>中文\t说明</p>\r\n<b>\r</b>\n", "<p>中文\t说明</p>\r\n<b>\r</b>\n"},
      {"invalid bytes, one each", "a\xE4\xB8" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
      {"controls", std::string("\0\x01\x1B\x7F", 4), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x7F"},
      {"form feed, a space in HTML", "a\x0C" "b", "a b"},
      {"C1 control", "a\xC2\x85" "b", "a\xEF\xBF\xBD" "b"},
      {"memo breaks", "a\xE2\x80\xA9" "b\xEF\xB7\x90" "c", "a\nb\nc"},
      {"marks: the memo's dropped, the next one the parser's own", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\xEF\xBB\xBF",
       "\xEF\xBF\xBD" "a\xEF\xBB\xBF"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemoText(c.setting).text(), c.parsed);
  }
}

TEST(MemoText, MapsOffsetsAndPositionsBothWays) {
  const MemoText memo("<p>中文</p>\r\n\t<b>x\r\n\r\n末");
  ASSERT_EQ(memo.lineCount(), 4);
  EXPECT_EQ(memo.lineLength(1), 9);
  EXPECT_EQ(memo.lineLength(2), 5);
  EXPECT_EQ(memo.lineLength(3), 0);
  EXPECT_EQ(memo.lineLength(4), 1);

  const struct {
    std::size_t offset;
    int line;
    int column;
  } kPlaces[] = {{0, 1, 1}, {3, 1, 4}, {6, 1, 5}, {9, 1, 6}, {15, 2, 1}, {16, 2, 2}, {22, 3, 1}, {24, 4, 1}};
  for (const auto &place : kPlaces) {
    SCOPED_TRACE(place.offset);
    const Position position = memo.positionOf(place.offset);
    EXPECT_EQ(position.line, place.line);
    EXPECT_EQ(position.column, place.column);
    EXPECT_EQ(memo.offsetOf(position), place.offset);
  }
  // Places past a line's end or the last line land on the text.
  EXPECT_EQ(memo.offsetOf({2, 99}), 20u);
  EXPECT_EQ(memo.offsetOf({99, 1}), 24u);
  // A CR LF inside a range is one character, as in the memo.
  EXPECT_EQ(memo.length(9, 17), 7);
  EXPECT_EQ(memo.length(0, memo.text().size()), 18);
}

// Long lines are mapped through an index; every character of a line far
// longer than one step of it maps back to itself.
TEST(MemoText, MapsEveryPlaceOfALongLine) {
  std::string line;
  for (int i = 0; i < 400; ++i) line += i % 3 == 0 ? "中" : i % 3 == 1 ? "a" : "😀";
  const MemoText memo("x\r\n" + line + "\r\n");
  std::size_t offset = 3;
  for (int column = 1; column <= 400; ++column) {
    ASSERT_EQ(memo.offsetOf({2, column}), offset) << column;
    const Position position = memo.positionOf(offset);
    ASSERT_EQ(position.line, 2);
    ASSERT_EQ(position.column, column);
    const int kind = (column - 1) % 3;
    offset += kind == 0 ? 3 : kind == 1 ? 1 : 4;
  }
  EXPECT_EQ(memo.lineLength(2), 400);
}

}  // namespace
