#ifndef DESIGN_ATTRIBUTE_VALUES_H_
#define DESIGN_ATTRIBUTE_VALUES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// DecodeAttributeValue()
//
// An attribute value's raw bytes as the browser reads them: numeric
// character references ("&#38;", "&#x26", with or without ";") become their
// UTF-8 character (0, surrogates and numbers past U+10FFFF give U+FFFD,
// 0x80 to 0x9F the Windows-1252 character as browsers do), and the named
// references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and "&nbsp;" theirs
// ("&amp", "&lt", "&gt", "&quot" and "&nbsp" also without ";" unless a
// letter, digit or "=" follows). Other named references stay as written:
// enough for map names, links and coordinates, not a full decoder.
//
// Example: DecodeAttributeValue("a&amp;b&#44;c&copy;") == "a&b,c&copy;".
std::string DecodeAttributeValue(std::string_view raw);

// ReferenceEnd()
//
// Where the character reference that DecodeAttributeValue() reads at
// `raw[amp]`, an "&", ends; `amp` when it reads none there.
//
// Example: ReferenceEnd("a&amp;b", 1) == 6, ReferenceEnd("a&b", 1) == 1.
std::size_t ReferenceEnd(std::string_view raw, std::size_t amp);

// RawOffset()
//
// Where in `raw` the byte at `decodedOffset` of DecodeAttributeValue(raw)
// comes from: that byte's own offset, or the offset of the "&" of the
// reference that gives it; raw.size() at or past the decoded text's end.
// So a range found in the decoded value maps back onto the bytes written.
//
// Example: for raw "a&amp;b&#44;c", decoded "a&b,c", RawOffset(raw, 1) == 1
// (the "&amp;"), RawOffset(raw, 2) == 6 (the "b"), RawOffset(raw, 5) == 13.
std::size_t RawOffset(std::string_view raw, std::size_t decodedOffset);

// EscapeAttributeValue()
//
// `text` made safe inside a double-quoted attribute value: "&", "\"" and
// "<" become "&amp;", "&quot;" and "&lt;".
//
// Example: EscapeAttributeValue("a?x=1&y=\"2\"") == "a?x=1&amp;y=&quot;2&quot;".
std::string EscapeAttributeValue(std::string_view text);

// NumberList, ParseNumberList()
//
// A list of numbers read by the HTML standard's rules for parsing a list of
// floating-point numbers, as browsers read an area's coords: numbers are
// separated by any run of spaces, commas and semicolons; leading garbage
// before a number is skipped and trailing garbage after it ignored; a number
// that cannot be read (no digits, or too large for a double) counts as 0;
// -0 is 0. `clean` is false when any of that forgiveness was needed, so the
// text said something other than a plain list of numbers.
//
// Example: ParseNumberList("10, 20,30;40") gives {10, 20, 30, 40}, clean;
// ParseNumberList("10px,x20,,.5") gives {10, 20, 0.5}, not clean.
struct NumberList {
  std::vector<double> numbers;
  bool clean = true;
};
NumberList ParseNumberList(std::string_view text);

}  // namespace design

#endif  // DESIGN_ATTRIBUTE_VALUES_H_
