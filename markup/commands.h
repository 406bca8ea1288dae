#ifndef MARKUP_COMMANDS_H_
#define MARKUP_COMMANDS_H_

// The designer's commands as sequences of markup calls, written once so that
// the window and the generator read the same fields in the same order, fail
// at the same field and give the same bytes.

#include <string>
#include <string_view>

#include "markup/addresses.h"
#include "markup/placement.h"
#include "markup/settings.h"

namespace markup {

// PreviewStart, StartPreview()
//
// The preview command up to its page. Reads the seven number fields first
// (keyword input width, button width, border width, image width, block
// height, top margin, right margin) and throws MarkupError at the first that
// is not a number, before anything else happens. Then normalises the shop
// address, unless `settings.Nbaoliuhttps` keeps it as it stands, and builds
// the search box code from the normalised settings. The caller writes
// `settings.edtdizhi` back into its field when `addressChanged`, and holds
// `searchBoxCode`, before FinishPreview(), whose failure must not undo
// either.
//
// Example: StartPreview(TSearchBoxSettings()).placement.BoxWidth == 275; with
// Nbaoliuhttps set, an address "https://a.com" gives a form posting to
// "https://a.com/search.htm?search=y&v=1".
struct PreviewStart {
  TSearchBoxSettings settings;  // as given, with the normalised shop address
  Placement placement;
  bool addressChanged = false;
  std::string searchBoxCode;
};
PreviewStart StartPreview(TSearchBoxSettings settings);

// FinishPreview()
//
// The preview file's text for a started preview: the preview page passed
// through a line list, so every line ends with CR LF. Reads the box height as
// a number and throws MarkupError when it is not one.
std::string FinishPreview(const PreviewStart &start,
                          std::string_view backgroundUrl = PreviewBackgroundUrl);

// ExtractCode()
//
// The extract-code command: reads the same seven number fields in the same
// order (throwing at the first that is not a number), then wraps
// `heldSearchBoxCode`, the code of the last preview, in the current custom
// block. The box height is used as text only.
//
// Example: ExtractCode(TSearchBoxSettings(), "") ends with "float:right\"></div></div>".
std::string ExtractCode(const TSearchBoxSettings &settings, std::string_view heldSearchBoxCode);

}  // namespace markup

#endif  // MARKUP_COMMANDS_H_
