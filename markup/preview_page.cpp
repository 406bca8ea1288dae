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

// The value of the box's style attribute between its four numbers, for the
// style itself and for the pattern that finds it.
constexpr std::string_view kBoxStyle[] = {"width:", "px; height:", "px;position:relative;top:-", "px;right:",
                                          "px;float:right"};

std::string RegexLiteral(std::string_view text) {
  std::string literal;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) literal += '\\';
    literal += c;
  }
  return literal;
}

// The custom block with the custom code, then the opening of the box that
// floats over it; kFrameClosing closes both.
void AppendFrameOpening(std::string &out, const TSearchBoxSettings &s, const Placement &p) {
  AppendPieces(out, {"<div style=\"width:", s.edtzidingyikuan, "px;height:", s.edtzidingyigao,
                     "px;overflow:hidden\">", s.mmozidingyi, "<div style=\"", BuildBoxStyle(s, p),
                     "\">"});
}

// What the preview page's box holds: the preview variant of the search form
// and the hot-word row.
std::string BoxContent(const TSearchBoxSettings &s) {
  const std::string keywordWidth =
      IntToStr(WrapSub(ReadField(s, &TSearchBoxSettings::edtwenbenkuan),
                       WrapMul(2, ReadField(s, &TSearchBoxSettings::cbbxiankuan))));
  const std::string buttonHeight = IntToStr(ReadField(s, &TSearchBoxSettings::edtgaodu));
  const std::string hotWords = LineListText(JoinPieces(
      {"<div style=\"font-size:12px;margin-top:-10px;\">", BuildHotWordRow(s), "</div>"}));

  std::string content;
  content.reserve(hotWords.size() + 1024);
  AppendSearchForm(content, s,
                   {"<form action=\"", keywordWidth, "px; height:", "px;height:", buttonHeight});
  content += hotWords;
  return content;
}

}  // namespace

std::string BuildBoxStyle(const TSearchBoxSettings &s, const Placement &p) {
  return JoinPieces({kBoxStyle[0], IntToStr(p.BoxWidth), kBoxStyle[1], s.edtgaodu, kBoxStyle[2],
                     IntToStr(p.BoxTop), kBoxStyle[3], IntToStr(p.BoxRight), kBoxStyle[4]});
}

std::string BuildPreviewPage(const TSearchBoxSettings &s, const Placement &placement,
                             std::string_view backgroundUrl) {
  const std::string content = BoxContent(s);
  std::string page;
  page.reserve(s.mmozidingyi.size() + content.size() + 1024);
  AppendPieces(page, {"<style>body { background-image: url(", backgroundUrl,
                      ");padding-left:7px;padding-top:2px;}</style>"});
  AppendFrameOpening(page, s, placement);
  page += content;
  page += kFrameClosing;
  return page;
}

std::string PreviewBoxStylePattern() {
  constexpr std::string_view kNumber = "-?\\d+";
  return JoinPieces({"^", RegexLiteral(kBoxStyle[0]), kNumber, RegexLiteral(kBoxStyle[1]), kNumber,
                     RegexLiteral(kBoxStyle[2]), "(", kNumber, ")", RegexLiteral(kBoxStyle[3]), "(", kNumber, ")",
                     RegexLiteral(kBoxStyle[4]), "$"});
}

PreviewBox BuildPreviewBox(const TSearchBoxSettings &s, const Placement &placement,
                           std::size_t pageSize) {
  PreviewBox box;
  // The content ends with the hot-word row's CR LF and the box's opening tag
  // ends with '>', so no line break spans a piece's edge: each piece passes
  // through the line list on its own as it does within the whole page.
  box.content = LineListText(BoxContent(s));
  box.style = BuildBoxStyle(s, placement);
  box.contentAt = pageSize - LineListText(kFrameClosing).size() - box.content.size();
  box.styleAt = box.contentAt - std::string_view("\">").size() - box.style.size();
  return box;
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
