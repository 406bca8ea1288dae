/*
 * Checks both directions of the UTF-8 and UTF-16 conversion on the same pairs of strings, then
 * what each direction makes of malformed input.
 */
#include "portable/utf16.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Utf16, ConvertsBothWays) {
  const struct {
    const char *name;
    std::string utf8;
    std::wstring utf16;
  } kCases[] = {
      {"empty", "", L""},
      {"ASCII", "shop.json", L"shop.json"},
      {"accented Latin", "caf\xC3\xA9_\xC3\x91", L"caf\u00E9_\u00D1"},
      {"Chinese", "\xE8\xAE\xBE\xE8\xAE\xA1", L"\u8BBE\u8BA1"},
      {"emoji, a surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
      {"NUL inside", "a\0b"s, L"a\0b"s},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(portable::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(portable::Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf16, WhatTheOtherCannotHoldBecomesTheReplacementCharacter) {
  // "(" cannot continue the two-byte sequence that \xC3 opens, so only \xC3 is replaced.
  EXPECT_EQ(portable::Utf8ToUtf16("a\xC3("), L"a\uFFFD(");
  // The literals are split because b is a hex digit and would join the escape.
  EXPECT_EQ(portable::Utf16ToUtf8(L"a\xD83D" L"b"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
