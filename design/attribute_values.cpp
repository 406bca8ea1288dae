#include "design/attribute_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "markup/utf8.h"

namespace design {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character a numeric reference to `number` stands for.
std::uint32_t ReferencedCharacter(std::uint32_t number) {
  // Windows-1252 at 0x80 to 0x9F; 0 where the code point is kept.
  static constexpr std::uint16_t kWindows1252[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (number == 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF)) return 0xFFFD;
  if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0) return kWindows1252[number - 0x80];
  return number;
}

// Decodes the numeric reference at `raw[at]` == '&' into `out`; returns
// where it ends, or `at` when there is none.
std::size_t DecodeNumeric(std::string_view raw, std::size_t at, std::string &out) {
  std::size_t i = at + 2;
  const bool hex = i < raw.size() && (raw[i] == 'x' || raw[i] == 'X');
  if (hex) ++i;
  const std::size_t digits = i;
  std::uint32_t number = 0;
  for (; i < raw.size() && (hex ? IsHexDigit(raw[i]) : IsDigit(raw[i])); ++i) {
    const char c = raw[i];
    const std::uint32_t digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    // Anything past U+10FFFF is replaced all the same; stop growing there.
    number = number > 0x10FFFF ? number : number * (hex ? 16 : 10) + digit;
  }
  if (i == digits) return at;
  if (i < raw.size() && raw[i] == ';') ++i;
  markup::AppendUtf8(out, ReferencedCharacter(number));
  return i;
}

// Decodes the named reference at `raw[at]` == '&' into `out`; returns
// where it ends, or `at` when it is not one of the few known.
std::size_t DecodeNamed(std::string_view raw, std::size_t at, std::string &out) {
  static constexpr struct {
    std::string_view name;
    std::string_view text;
    bool legacy;  // also read without ";"
  } kNames[] = {{"amp", "&", true},   {"lt", "<", true},    {"gt", ">", true},
                {"quot", "\"", true}, {"apos", "'", false}, {"nbsp", "\xC2\xA0", true}};
  const std::string_view rest = raw.substr(at + 1);
  for (const auto &named : kNames) {
    if (rest.substr(0, named.name.size()) != named.name) continue;
    const std::size_t end = at + 1 + named.name.size();
    if (end < raw.size() && raw[end] == ';') {
      out += named.text;
      return end + 1;
    }
    if (named.legacy && (end == raw.size() || (!IsAlnum(raw[end]) && raw[end] != '='))) {
      out += named.text;
      return end;
    }
  }
  return at;
}

// Decodes the reference at `raw[amp]` == '&' into `out`, or the "&"
// alone when none starts there; returns where what it read ends.
std::size_t DecodeReference(std::string_view raw, std::size_t amp, std::string &out) {
  const std::size_t end = amp + 1 < raw.size() && raw[amp + 1] == '#' ? DecodeNumeric(raw, amp, out)
                                                                      : DecodeNamed(raw, amp, out);
  if (end != amp) return end;
  out += '&';
  return amp + 1;
}

bool IsDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ',' || c == ';';
}

bool StartsNumber(char c) { return IsDigit(c) || c == '.' || c == '-'; }

// A number read from the start of `token` by the rules for parsing
// floating-point number values: how many bytes it took, 0 for none.
struct ReadNumber {
  double value = 0;
  std::size_t used = 0;
};

// ReadFloat() for the digits at `token[start]` when they are at most 15,
// with or without a fraction, and no exponent follows, as in nearly all
// coords; nullopt otherwise. Those digits make an integer below 2^53 and
// the divisor is an exact power of ten, so the one rounding of the
// division gives the nearest double, as the general conversion does.
std::optional<ReadNumber> ReadShortFloat(std::string_view token, std::size_t start, bool negative) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const std::size_t n = token.size();
  std::uint64_t integer = 0;
  std::size_t digits = 0;
  std::size_t fractionDigits = 0;
  std::size_t i = start;
  for (; i < n && IsDigit(token[i]) && digits <= 15; ++i, ++digits) integer = integer * 10 + (token[i] - '0');
  if (i < n && token[i] == '.') {
    ++i;
    for (; i < n && IsDigit(token[i]) && digits <= 15; ++i, ++digits, ++fractionDigits) {
      integer = integer * 10 + (token[i] - '0');
    }
  }
  if (digits > 15 || (i < n && (token[i] == 'e' || token[i] == 'E'))) return std::nullopt;
  ReadNumber number;
  number.value = static_cast<double>(integer) / kPowersOfTen[fractionDigits];
  if (negative) number.value = -number.value;
  if (number.value == 0) number.value = 0;  // no -0
  number.used = i;
  return number;
}

ReadNumber ReadFloat(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  const bool negative = n > 0 && token[0] == '-';
  if (negative) ++i;
  const bool fractionFirst = i + 1 < n && token[i] == '.' && IsDigit(token[i + 1]);
  if (!fractionFirst && (i >= n || !IsDigit(token[i]))) return {};
  if (const std::optional<ReadNumber> number = ReadShortFloat(token, i, negative)) return *number;
  std::string digits = negative ? "-" : "";
  // The decimal exponent of the first digit that is not 0, to tell an
  // overflow from an underflow when the value is out of a double's range.
  long magnitude = 0;
  bool significant = false;
  while (i < n && IsDigit(token[i])) {
    significant = significant || token[i] != '0';
    magnitude += significant ? 1 : 0;
    digits += token[i++];
  }
  if (i < n && token[i] == '.') {
    ++i;
    if (i < n && IsDigit(token[i])) {
      digits += '.';
      while (i < n && IsDigit(token[i])) {
        magnitude -= significant ? 0 : 1;
        significant = significant || token[i] != '0';
        digits += token[i++];
      }
    }
  }
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < n && token[j] == '-';
    if (j < n && (token[j] == '-' || token[j] == '+')) ++j;
    if (j < n && IsDigit(token[j])) {
      long exponent = 0;
      std::string exponentText = negativeExponent ? "e-" : "e";
      for (; j < n && IsDigit(token[j]); ++j) {
        exponentText += token[j];
        exponent = exponent > 100000 ? exponent : exponent * 10 + (token[j] - '0');
      }
      digits += exponentText;
      magnitude += negativeExponent ? -exponent : exponent;
    }
    i = j;
  }
  ReadNumber number;
  number.used = i;
  const char *first = digits.data();
  const auto [end, error] = std::from_chars(first, first + digits.size(), number.value);
  if (error == std::errc::result_out_of_range) {
    // Too small rounds to 0; too large is an error, read as no number.
    if (significant && magnitude > 0) return {};
    number.value = 0;
  } else if (error != std::errc() || end != first + digits.size()) {
    return {};
  }
  if (number.value == 0) number.value = 0;  // no -0
  return number;
}

}  // namespace

std::string DecodeAttributeValue(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(raw, i, amp - i);
    i = DecodeReference(raw, amp, out);
  }
  out.append(raw, i, std::string_view::npos);
  return out;
}

std::size_t ReferenceEnd(std::string_view raw, std::size_t amp) {
  std::string decoded;
  const std::size_t end = DecodeReference(raw, amp, decoded);
  return end == amp + 1 ? amp : end;
}

std::size_t RawOffset(std::string_view raw, std::size_t decodedOffset) {
  // What raw[0, i) decodes to is `decoded` bytes long, never more than
  // decodedOffset.
  std::size_t decoded = 0;
  std::string reference;
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = std::min(raw.find('&', i), raw.size());
    if (decodedOffset - decoded < amp - i) return i + (decodedOffset - decoded);
    decoded += amp - i;
    if (amp == raw.size()) break;
    reference.clear();
    i = DecodeReference(raw, amp, reference);
    decoded += reference.size();
    if (decodedOffset < decoded) return amp;
  }
  return raw.size();
}

std::string EscapeAttributeValue(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      default: out += c;
    }
  }
  return out;
}

NumberList ParseNumberList(std::string_view text) {
  NumberList list;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsDelimiter(text[i])) ++i;
  while (i < n) {
    const std::size_t garbage = i;
    while (i < n && !IsDelimiter(text[i]) && !StartsNumber(text[i])) ++i;
    const std::size_t start = i;
    while (i < n && !IsDelimiter(text[i])) ++i;
    const ReadNumber number = ReadFloat(text.substr(start, i - start));
    list.numbers.push_back(number.value);
    list.clean = list.clean && garbage == start && number.used != 0 && number.used == i - start;
    while (i < n && IsDelimiter(text[i])) ++i;
  }
  return list;
}

}  // namespace design
