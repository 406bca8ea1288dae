#include "markup/read_integer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "markup/markup_error.h"

namespace markup {

namespace {

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }

  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  if (i == text.size()) return std::nullopt;

  // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit:
  // decimal allows up to 2^31 (for the negative end), hexadecimal 32 bits.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  const unsigned base = hex ? 16 : 10;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hex);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > limit) return std::nullopt;
  }

  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string InvalidIntegerMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

bool IsInteger(std::string_view text) { return ParseInteger(text).has_value(); }

std::int32_t ReadInteger(std::string_view text) {
  const std::optional<std::int32_t> value = ParseInteger(text);
  if (!value) throw MarkupError(InvalidIntegerMessage(text));
  return *value;
}

std::int32_t ReadField(const TSearchBoxSettings &settings,
                       std::string TSearchBoxSettings::*field) {
  const std::string &text = settings.*field;
  const std::optional<std::int32_t> value = ParseInteger(text);
  if (!value) throw MarkupError(InvalidIntegerMessage(text), std::string(SettingsFieldOf(field).name));
  return *value;
}

std::string IntToStr(std::int32_t value) {
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  char digits[12];
  char *end = digits + sizeof digits;
  char *p = end;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return std::string(p, end);
}

}  // namespace markup
