#ifndef MARKUP_COMMANDS_H_
#define MARKUP_COMMANDS_H_

// The designer's commands as sequences of markup calls, written once so that
// the window and the generator read the same fields in the same order, fail
// at the same field and give the same bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "markup/addresses.h"
#include "markup/placement.h"
#include "markup/preview_page.h"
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

// PreviewPage, FinishPreviewPage()
//
// FinishPreview()'s text with where its box stands in it (BuildPreviewBox()),
// for a view that changes the shown box in place when only the box's fields
// change. Fails as FinishPreview() does.
struct PreviewPage {
  std::string text;
  PreviewBox box;
};
PreviewPage FinishPreviewPage(const PreviewStart &start,
                              std::string_view backgroundUrl = PreviewBackgroundUrl);

// PreviewNumbers, ReadPreviewNumbers()
//
// The fields the preview reads as numbers, in its order (the seven of
// StartPreview(), then the box height), read without failing, so that a
// front can tell beforehand whether a preview can be made and where it
// places the box. `unreadable` names the first field that holds no number
// (as in SettingsFields), empty when every one does; the numbers and the
// placement are meaningful only then.
//
// Example: ReadPreviewNumbers(TSearchBoxSettings()).placement.BoxTop == 155;
// with edtdingbianju "1O" and edtgaodu "x", unreadable == "edtdingbianju".
struct PreviewNumbers {
  std::string unreadable;
  Placement placement;
  std::int32_t keywordWidth = 0;  // edtwenbenkuan
  std::int32_t buttonWidth = 0;   // edtanniukuan
  std::int32_t borderWidth = 0;   // cbbxiankuan
  std::int32_t imageWidth = 0;    // edtwenbentukuan
  std::int32_t blockHeight = 0;   // edtzidingyigao
  std::int32_t topMargin = 0;     // edtdingbianju
  std::int32_t rightMargin = 0;   // edtyoubianju
  std::int32_t boxHeight = 0;     // edtgaodu
};
PreviewNumbers ReadPreviewNumbers(const TSearchBoxSettings &settings);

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
