#include "markup/preview_page.h"

#include <string>
#include <string_view>

#include "markup/line_list.h"
#include "markup/pieces.h"
#include "markup/read_integer.h"
#include "markup/search_box.h"
#include "markup/search_form.h"

namespace markup {

namespace {

constexpr std::string_view kFrameClosing = "</div></div>";

// The custom block with the custom code, then the opening of the box that
// floats over it; kFrameClosing closes both.
void AppendFrameOpening(std::string &out, const TSearchBoxSettings &s, const Placement &p) {
  AppendPieces(out, {"<div style=\"width:", s.edtzidingyikuan, "px;height:", s.edtzidingyigao,
                     "px;overflow:hidden\">", s.mmozidingyi, "<div style=\"width:",
                     IntToStr(p.BoxWidth), "px; height:", s.edtgaodu,
                     "px;position:relative;top:-", IntToStr(p.BoxTop), "px;right:",
                     IntToStr(p.BoxRight), "px;float:right\">"});
}

}  // namespace

std::string BuildPreviewPage(const TSearchBoxSettings &s, const Placement &placement,
                             std::string_view backgroundUrl) {
  const std::string keywordWidth =
      IntToStr(WrapSub(ReadField(s, &TSearchBoxSettings::edtwenbenkuan),
                       WrapMul(2, ReadField(s, &TSearchBoxSettings::cbbxiankuan))));
  const std::string buttonHeight = IntToStr(ReadField(s, &TSearchBoxSettings::edtgaodu));
  const std::string hotWords = LineListText(JoinPieces(
      {"<div style=\"font-size:12px;margin-top:-10px;\">", BuildHotWordRow(s), "</div>"}));

  std::string page;
  page.reserve(s.mmozidingyi.size() + hotWords.size() + 2048);
  AppendPieces(page, {"<style>body { background-image: url(", backgroundUrl,
                      ");padding-left:7px;padding-top:2px;}</style>"});
  AppendFrameOpening(page, s, placement);
  AppendSearchForm(page, s,
                   {"<form action=\"", keywordWidth, "px; height:", "px;height:", buttonHeight});
  page += hotWords;
  page += kFrameClosing;
  return page;
}

std::string BuildCombinedCode(const TSearchBoxSettings &s, const Placement &placement,
                              std::string_view heldSearchBoxCode) {
  std::string code;
  code.reserve(s.mmozidingyi.size() + heldSearchBoxCode.size() + 512);
  AppendFrameOpening(code, s, placement);
  code += heldSearchBoxCode;
  code += kFrameClosing;
  return code;
}

}  // namespace markup
