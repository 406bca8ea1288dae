#include "markup/commands.h"

#include <optional>
#include <utility>

#include "markup/line_list.h"
#include "markup/read_integer.h"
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

PreviewPage FinishPreviewPage(const PreviewStart &start, std::string_view backgroundUrl) {
  PreviewPage page;
  page.text = FinishPreview(start, backgroundUrl);
  page.box = BuildPreviewBox(start.settings, start.placement, page.text.size());
  return page;
}

PreviewNumbers ReadPreviewNumbers(const TSearchBoxSettings &settings) {
  PreviewNumbers numbers;
  const std::pair<std::string TSearchBoxSettings::*, std::int32_t *> order[] = {
      {&TSearchBoxSettings::edtwenbenkuan, &numbers.keywordWidth},
      {&TSearchBoxSettings::edtanniukuan, &numbers.buttonWidth},
      {&TSearchBoxSettings::cbbxiankuan, &numbers.borderWidth},
      {&TSearchBoxSettings::edtwenbentukuan, &numbers.imageWidth},
      {&TSearchBoxSettings::edtzidingyigao, &numbers.blockHeight},
      {&TSearchBoxSettings::edtdingbianju, &numbers.topMargin},
      {&TSearchBoxSettings::edtyoubianju, &numbers.rightMargin},
      {&TSearchBoxSettings::edtgaodu, &numbers.boxHeight},
  };
  for (const auto &[field, number] : order) {
    const std::optional<std::int32_t> value = TryReadInteger(settings.*field);
    if (!value) {
      numbers.unreadable = SettingsFieldOf(field).name;
      return numbers;
    }
    *number = *value;
  }
  numbers.placement = ComputePlacement(settings);
  return numbers;
}

std::string ExtractCode(const TSearchBoxSettings &settings, std::string_view heldSearchBoxCode) {
  return BuildCombinedCode(settings, ComputePlacement(settings), heldSearchBoxCode);
}

}  // namespace markup
