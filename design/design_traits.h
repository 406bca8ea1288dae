#ifndef DESIGN_DESIGN_TRAITS_H_
#define DESIGN_DESIGN_TRAITS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "markup/settings.h"

namespace design {

// DesignTraits, TraitsOf()
//
// What tells one design without a file from another in a list: its shop
// address as a seller reads it (without "http://" or "https://" and the
// slashes it ends with), and a sample of its custom code: the file name
// its first image's src ends with (without a query or a fragment, tabs and
// line breaks dropped as browsers drop them; an image given as data in its
// src is passed over) or, with no such image, its
// first words (the text outside tags, comments and the content of scripts
// and styles, character references decoded, every run of spaces, line
// breaks and control characters one space). Each is at most
// MaxTraitCharacters characters, cut at a character's boundary and ended
// with "…" where it was cut; either may be empty. Any text is accepted.
//
// Example: for edtdizhi "https://shop.example.com/" and mmozidingyi
// "<p>春季&amp;新品</p>\r\n<img src=\"images/slice_01.jpg?v=2\">",
// TraitsOf() gives {"shop.example.com", "slice_01.jpg"}; without the image,
// {"shop.example.com", "春季&新品"}.
struct DesignTraits {
  std::string shop;
  std::string sample;
};
inline constexpr std::size_t MaxTraitCharacters = 32;
DesignTraits TraitsOf(const markup::TSearchBoxSettings &settings);

// ShortTrait()
//
// `text` with every run of ASCII spaces, line breaks, other ASCII control
// characters and no-break spaces made one space, trimmed, and cut after
// MaxTraitCharacters characters with "…": the last step of both traits.
//
// Example: ShortTrait("  a \r\n b ") == "a b".
std::string ShortTrait(std::string_view text);

}  // namespace design

#endif  // DESIGN_DESIGN_TRAITS_H_
