#include "design/shop_page.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace design {

namespace {

// The shop's own first rules, as its pages load them; it sets nothing on an
// image's display or vertical alignment, so a banner stands on the line's
// baseline with the gap of the 12 px line below it.
constexpr std::string_view kShopRules =
    "blockquote,body,button,dd,dl,dt,fieldset,form,h1,h2,h3,h4,h5,h6,hr,input,legend,li,ol,p,pre,td,"
    "textarea,th,ul{margin:0;padding:0}\n"
    "body,button,input,select,textarea{font:12px/1.5 tahoma,arial,'Hiragino Sans GB',宋体,sans-serif}\n"
    "fieldset,img{border:0}\n"
    "button,input,select,textarea{font-size:100%}\n"
    "ol,ul{list-style:none}\n"
    "table{border-collapse:collapse;border-spacing:0}\n";

constexpr std::string_view kModuleOpening =
    "<div class=\"J_TModule\"><div class=\"skin-box tb-module tshop-pbsm tshop-pbsm-shop-self-defined\">"
    "<div class=\"skin-box-bd clear-fix\"><span>";
constexpr std::string_view kModuleClosing = "</span></div></div></div>";
constexpr std::string_view kCombinedClosing = "</div></div>";

constexpr std::int64_t kShopRegionWidth = 950;
constexpr std::int64_t kWidestColumn = 1000000;

}  // namespace

std::int64_t ShopColumnWidth(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && text[at] == '+') ++at;
  if (at == text.size()) return kShopRegionWidth;
  std::int64_t width = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return kShopRegionWidth;
    // Held below any screen's width that matters and any overflow.
    width = std::min<std::int64_t>(width * 10 + (text[at] - '0'), kWidestColumn);
  }
  return width;
}

ShopPage BuildShopPage(const markup::PreviewStart &start, std::string_view backgroundUrl) {
  const std::string combined = markup::BuildCombinedCode(start.settings, start.placement, start.searchBoxCode);
  ShopPage page;
  std::string &text = page.text;
  text.reserve(combined.size() + 1024);
  text += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n";
  text += kShopRules;
  text += "body{background-image:url(";
  text += backgroundUrl;
  text += ")}\n</style></head><body><div style=\"width:";
  text += std::to_string(ShopColumnWidth(start.settings.edtzidingyikuan));
  text += "px;margin:10px auto\">";
  text += kModuleOpening;
  text += combined;
  const std::size_t combinedEnd = text.size();
  text += kModuleClosing;
  text += "</div></body></html>\n";

  page.box.content = start.searchBoxCode;
  page.box.contentAt = combinedEnd - kCombinedClosing.size() - page.box.content.size();
  page.box.style = markup::BuildBoxStyle(start.settings, start.placement);
  page.box.styleAt = page.box.contentAt - std::string_view("\">").size() - page.box.style.size();
  return page;
}

DrawnBox DrawnBoxOf(const markup::PreviewNumbers &numbers) {
  const std::int64_t border = numbers.borderWidth;
  DrawnBox box;
  box.right = numbers.rightMargin;
  box.top = numbers.topMargin;
  box.width = std::int64_t{numbers.keywordWidth} + numbers.buttonWidth + 2 * border;
  box.height = std::int64_t{numbers.boxHeight} + 2 * border;
  return box;
}

}  // namespace design
