#include "markup/commands.h"

#include <utility>

#include "markup/line_list.h"
#include "markup/preview_page.h"
#include "markup/search_box.h"

namespace markup {

PreviewStart StartPreview(TSearchBoxSettings settings) {
  PreviewStart start;
  start.placement = ComputePlacement(settings);
  if (!settings.Nbaoliuhttps) {
    NormalizedAddress address = NormalizeShopAddress(settings.edtdizhi);
    if (address.changed) {
      settings.edtdizhi = std::move(address.address);
      start.addressChanged = true;
    }
  }
  start.searchBoxCode = BuildSearchBoxCode(settings);
  start.settings = std::move(settings);
  return start;
}

std::string FinishPreview(const PreviewStart &start, std::string_view backgroundUrl) {
  return LineListText(BuildPreviewPage(start.settings, start.placement, backgroundUrl));
}

std::string ExtractCode(const TSearchBoxSettings &settings, std::string_view heldSearchBoxCode) {
  return BuildCombinedCode(settings, ComputePlacement(settings), heldSearchBoxCode);
}

}  // namespace markup
