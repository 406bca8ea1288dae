#ifndef MARKUP_PREVIEW_PAGE_H_
#define MARKUP_PREVIEW_PAGE_H_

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
