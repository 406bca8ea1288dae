#ifndef MARKUP_READ_INTEGER_H_
#define MARKUP_READ_INTEGER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "markup/settings.h"

namespace markup {

// ReadInteger()
//
// Reads a field's text as a 32-bit signed integer. Leading spaces (only code
// 32), then an optional "+" or "-", then an optional hexadecimal prefix ("$",
// "x", "X", "0x" or "0X"), then at least one digit of that base and nothing
// else. Decimal values must fit in 32 bits signed; hexadecimal ones may use
// all 32 bits and are taken as two's complement before the sign applies.
// Anything else throws MarkupError with the message
// "'<text>' is not a valid integer value", quoting the whole text.
//
// Example: ReadInteger(" 35") == 35, ReadInteger("$1F") == 31,
// ReadInteger("$FFFFFFFF") == -1, ReadInteger("35 ") throws.
std::int32_t ReadInteger(std::string_view text);

// IsInteger()
//
// Whether ReadInteger() reads `text`, for code that wants to know without
// reading it.
//
// Example: IsInteger("$1F") is true, IsInteger("36px") is false.
bool IsInteger(std::string_view text);

// ReadField()
//
// ReadInteger() of one setting; when it fails, the MarkupError also names the
// setting in field().
//
// Example: ReadField(TSearchBoxSettings(), &TSearchBoxSettings::edtgaodu) == 35.
std::int32_t ReadField(const TSearchBoxSettings &settings,
                       std::string TSearchBoxSettings::*field);

// InvalidIntegerMessage()
//
// The message ReadInteger() fails with for `text`.
std::string InvalidIntegerMessage(std::string_view text);

// WrapAdd(), WrapSub(), WrapMul()
//
// 32-bit two's-complement arithmetic that wraps around silently, as the
// generated markup's numbers are defined to.
//
// Example: WrapAdd(2147483647, 1) == -2147483648.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// IntToStr()
//
// Plain decimal: a minus sign for negatives, no plus sign, no leading zeros,
// no grouping.
//
// Example: IntToStr(-2147483648) == "-2147483648", IntToStr(0) == "0".
std::string IntToStr(std::int32_t value);

}  // namespace markup

#endif  // MARKUP_READ_INTEGER_H_
