#include "markup/utf8.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using markup::AppendUtf8;
using markup::DecodeUtf8;
using markup::FindInvalidUtf8;
using markup::Utf8SequenceLength;

// Each row: bytes, and the length of the sequence at their start. The
// edges of each form are the shortest and longest code points it may hold.
TEST(Utf8SequenceLength, AcceptsOnlyWellFormedSequences) {
  const struct {
    const char *name;
    std::string bytes;
    std::size_t length;
  } kCases[] = {
      {"ASCII", "a", 1},
      {"NUL", std::string(1, '\0'), 1},
      {"U+0080", "\xC2\x80", 2},
      {"U+07FF", "\xDF\xBF", 2},
      {"U+0800", "\xE0\xA0\x80", 3},
      {"Chinese", "中", 3},
      {"U+D7FF, before the surrogates", "\xED\x9F\xBF", 3},
      {"U+E000, after them", "\xEE\x80\x80", 3},
      {"U+FFFF", "\xEF\xBF\xBF", 3},
      {"U+10000", "\xF0\x90\x80\x80", 4},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 4},
      {"only the sequence at the start", "中文", 3},
      {"overlong two bytes", "\xC0\x80", 0},
      {"overlong two bytes, C1", "\xC1\xBF", 0},
      {"overlong three bytes", "\xE0\x9F\xBF", 0},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead byte no character uses", "\xF5\x80\x80\x80", 0},
      {"FF", "\xFF", 0},
      {"continuation byte alone", "\x80", 0},
      {"cut short by the end", "\xE4\xB8", 0},
      {"cut short by ASCII", "\xE4\xB8" "a", 0},
      {"cut short by a new lead", "\xF0\x9F\xE4\xB8\xAD", 0},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.length);
  }
  EXPECT_EQ(Utf8SequenceLength("a\xE4\xB8\xAD", 1), 3u);
}

TEST(FindInvalidUtf8, GivesTheFirstByteThatBeginsNoSequence) {
  EXPECT_EQ(FindInvalidUtf8(""), std::string_view::npos);
  EXPECT_EQ(FindInvalidUtf8("a中😀"), std::string_view::npos);
  EXPECT_EQ(FindInvalidUtf8("a中\xFF" "b\x80"), 4u);
  EXPECT_EQ(FindInvalidUtf8("中\xE4\xB8"), 3u);
}

TEST(DecodeUtf8, ReadsBackWhatAppendUtf8Writes) {
  for (const char32_t c : {0x0u, 0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0x4E2Du, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u,
                           0x1F600u, 0x10FFFFu}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    std::string bytes;
    AppendUtf8(bytes, c);
    ASSERT_EQ(Utf8SequenceLength(bytes, 0), bytes.size());
    EXPECT_EQ(DecodeUtf8(bytes), c);
  }
  std::string euro;
  AppendUtf8(euro, 0x20AC);
  EXPECT_EQ(euro, "\xE2\x82\xAC");
  EXPECT_EQ(DecodeUtf8("中"), 0x4E2Du);
}

}  // namespace
