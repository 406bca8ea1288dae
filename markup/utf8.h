#ifndef MARKUP_UTF8_H_
#define MARKUP_UTF8_H_

// UTF-8 read and written byte by byte, for the libraries that take a
// setting's bytes as they come: one reading of what a well-formed character
// is, so that every place that counts, checks or replaces characters agrees.
// Inline: the memo's counts step through every character of a block.

#include <cstddef>
#include <string>
#include <string_view>

namespace markup {

// Utf8SequenceLength()
//
// The length of the well-formed UTF-8 sequence that starts at byte `at` of
// `text` (`at` inside it): 1 for an ASCII byte, 2 to 4 for a character
// written in its shortest form that is neither a surrogate nor above
// U+10FFFF. 0 when the byte at `at` begins no such sequence: a continuation
// byte, a lead byte no character uses, or a sequence that a wrong byte or
// the text's end cuts short.
//
// Example: Utf8SequenceLength("a中", 1) == 3, Utf8SequenceLength("\xC0\x80", 0) == 0,
// Utf8SequenceLength("\xE4\xB8", 0) == 0.
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range, narrower after the leads that could otherwise
  // write an overlong form, a surrogate or a code point past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
  }
  return length;
}

// DecodeUtf8()
//
// The code point of `sequence`, one well-formed sequence as
// Utf8SequenceLength() measures it; anything else gives no useful number.
//
// Example: DecodeUtf8("\xE4\xB8\xAD") == 0x4E2D.
inline char32_t DecodeUtf8(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  char32_t value = lead & (0x7F >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    value = (value << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return value;
}

// FindInvalidUtf8()
//
// The offset of the first byte of `text` that begins no well-formed
// sequence, or npos when all of `text` is well-formed UTF-8.
//
// Example: FindInvalidUtf8("中\xFF") == 3, FindInvalidUtf8("中") == npos.
inline std::size_t FindInvalidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

// AppendUtf8()
//
// Appends the UTF-8 bytes of `c` to `out`: a code point up to U+10FFFF
// that is not a surrogate, which the caller makes sure of.
//
// Example: AppendUtf8(out, 0x20AC) appends "\xE2\x82\xAC".
inline void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace markup

#endif  // MARKUP_UTF8_H_
