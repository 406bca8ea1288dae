#ifndef MARKUP_PREVIEW_PAGE_H_
#define MARKUP_PREVIEW_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "markup/addresses.h"
#include "markup/placement.h"
#include "markup/settings.h"

namespace markup {

// BuildPreviewPage()
//
// The page the designer previews: a body style with the background image,
// the custom block with the custom code, and over it the positioned box with
// a preview variant of the search form and the hot-word row. Expects the
// address already normalised. Reads the box height as a number for the
// button and throws MarkupError when it is not one. The page ends with
// "</div></div>" and no line break; the preview file passes it through a line
// list (LineListText).
std::string BuildPreviewPage(const TSearchBoxSettings &settings, const Placement &placement,
                             std::string_view backgroundUrl = PreviewBackgroundUrl);

// BuildBoxStyle()
//
// The value of the positioned box's style attribute, as the preview page and
// the combined code both write it: the box's width and height and the
// placement numbers. Reads no number and cannot fail.
//
// Example: at the defaults,
// "width:275px; height:35px;position:relative;top:-155px;right:0px;float:right".
std::string BuildBoxStyle(const TSearchBoxSettings &settings, const Placement &placement);

// PreviewBox, BuildPreviewBox()
//
// The positioned box of a preview file's text (FinishPreview() of the same
// settings, `pageSize` bytes long) in the two pieces that the box's fields
// change: `style`, the value of the box's style attribute (its width, its
// height and the placement numbers), and `content`, what the box holds (the
// preview form and the hot-word row), each exactly as it stands in the text,
// line breaks as CR LF, with the offset at which it starts there. The
// custom block and its size come before both, so settings that differ in
// other fields only give texts that differ only within these pieces. Reads
// the box height as a number and throws MarkupError when it is not one.
//
// Example: at the defaults, style ==
// "width:275px; height:35px;position:relative;top:-155px;right:0px;float:right"
// and the text ends with "<div style=\"" + style + "\">" + content +
// "</div></div>\r\n".
struct PreviewBox {
  std::string style;
  std::size_t styleAt = 0;
  std::string content;
  std::size_t contentAt = 0;
};
PreviewBox BuildPreviewBox(const TSearchBoxSettings &settings, const Placement &placement,
                           std::size_t pageSize);

// PreviewBoxStylePattern()
//
// The shape of the box's style attribute (PreviewBox::style) with whole
// numbers in it, as an ECMAScript regular expression over the whole value:
// what the pane's scripts, the tests and the benchmarks find the box by in
// a preview document. Its two groups capture how far the box is moved up
// and its right offset (Placement's BoxTop and BoxRight).
//
// Example: it matches
// "width:275px; height:35px;position:relative;top:-155px;right:0px;float:right"
// with the groups "155" and "0".
std::string PreviewBoxStylePattern();

// BuildCombinedCode()
//
// The custom block of the current settings with `heldSearchBoxCode` (the code
// of the last preview, empty before any) in its positioned box. Reads no
// number and cannot fail. Not passed through a line list: it ends with
// "</div></div>".
std::string BuildCombinedCode(const TSearchBoxSettings &settings, const Placement &placement,
                              std::string_view heldSearchBoxCode);

}  // namespace markup

#endif  // MARKUP_PREVIEW_PAGE_H_
