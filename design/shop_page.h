#ifndef DESIGN_SHOP_PAGE_H_
#define DESIGN_SHOP_PAGE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "markup/commands.h"
#include "markup/preview_page.h"

namespace design {

// ShopPage, BuildShopPage()
//
// The design as the shop's own page shows it, for the designer's pane: a
// standards-mode page ("<!DOCTYPE html>") with the rules the shop's site-wide
// style sheet starts with (no margins or padding on the common blocks and
// form fields, a 12 px font with line height 1.5 on the text and the fields,
// no border on images and field sets, no list marks, collapsed tables), and
// in its body the custom module's wrapper (div.J_TModule ›
// div.skin-box… › div.skin-box-bd › span) around the combined code of
// `start` (markup::BuildCombinedCode() with `start.searchBoxCode`, byte for
// byte as the extract-code button copies it). The module stands in a column
// of the custom block's width, centred as the shop centres its region, on
// `backgroundUrl`; a block width that is not a plain whole number, which the
// shop cannot read as one either, gives the shop's 950 px column.
//
// `box` says where the positioned box's style and content stand in `text`:
// settings that differ only in the search box's fields give pages that
// differ only within them, as the preview page's do. Reads no number and
// cannot fail.
//
// Example: BuildShopPage(markup::StartPreview(TSearchBoxSettings()), url)
// starts with "<!DOCTYPE html>", its column is 950 px wide and its box's
// style is markup::BuildBoxStyle() of the defaults.
struct ShopPage {
  std::string text;
  markup::PreviewBox box;
};
ShopPage BuildShopPage(const markup::PreviewStart &start, std::string_view backgroundUrl);

// ShopColumnWidth()
//
// The width of the shop page's column for a custom block width field: its
// number where the text is a whole number as a style sheet reads one
// (leading spaces, an optional "+", decimal digits), otherwise 950.
//
// Example: ShopColumnWidth("750") == 750, ShopColumnWidth("950px") == 950.
std::int64_t ShopColumnWidth(std::string_view blockWidth);

// DrawnBox, DrawnBoxOf()
//
// Where the shop page draws the search form, its keyword input and button
// side by side, over a custom block whose content fills its height (a
// banner as tall as the block), in CSS pixels: its right edge `right` from
// the block's right edge and its top `top` below the block's top, the
// margins exactly (the box floats below the banner's line, 5 px of it under
// the baseline at the shop's 12 px font and line height 1.5, which the
// generated offset takes back); `width` the keyword input's width and the
// button's with the input's two borders (the button's are inside its
// width), `height` the box height with the borders above and below. The
// box's own div reaches further right by the borders and the input's image
// width, but shows nothing there. Meaningful only for numbers that were all
// read (`unreadable` empty); the arithmetic is in 64 bits and cannot
// overflow.
//
// Example: at the defaults {right 0, top 0, width 275, height 35}; with the
// border width 2, {0, 0, 279, 39}.
struct DrawnBox {
  std::int64_t right = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};
DrawnBox DrawnBoxOf(const markup::PreviewNumbers &numbers);

}  // namespace design

#endif  // DESIGN_SHOP_PAGE_H_
