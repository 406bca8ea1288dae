#ifndef FUZZ_REFERENCE_INTEGER_H_
#define FUZZ_REFERENCE_INTEGER_H_

// A second, deliberately plain reading of the integer grammar, for the fuzz
// targets to hold ReadInteger() against:
//
//   " "* ("+" | "-")? ("0x" | "0X" | "$" | "x" | "X")? digit+
//
// Decimal must fit in 32 bits signed; hexadecimal in 32 bits, taken as two's
// complement before the sign applies. The magnitude is kept in 128 bits and
// only saturates far beyond any limit, so the range check is exact.

#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

inline std::optional<std::int32_t> ReferenceReadInteger(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(start);

  bool negative = false;
  if (rest.front() == '+' || rest.front() == '-') {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  unsigned base = 10;
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.substr(0, prefix.size()) == prefix) {
      base = 16;
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  if (rest.empty()) return std::nullopt;

  constexpr std::string_view kDigits = "0123456789abcdef";
  constexpr unsigned __int128 kSaturated = static_cast<unsigned __int128>(1) << 80;
  unsigned __int128 magnitude = 0;
  for (char c : rest) {
    const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t digit = kDigits.find(lower);
    if (digit == std::string_view::npos || digit >= base) return std::nullopt;
    if (magnitude < kSaturated) magnitude = magnitude * base + digit;
  }

  std::int64_t value = 0;
  if (base == 10) {
    if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  } else {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    if (negative) value = -value;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace fuzz

#endif  // FUZZ_REFERENCE_INTEGER_H_
