#include "markup/settings.h"

#include <string>

namespace markup {

std::string DefaultCustomCode() {
  std::string code = "<img \r\nsrc=\"";
  code += DefaultCustomImageUrl.substr(0, DefaultCustomImageBreak);
  code += "\r\n";
  code += DefaultCustomImageUrl.substr(DefaultCustomImageBreak);
  code += "\" alt=\" 01.jpg\"/>\r\n";
  return code;
}

const SettingsField SettingsFields[SettingsFieldCount] = {
    {"edtdizhi", &TSearchBoxSettings::edtdizhi, "店铺地址",
     "shop address: the root address the search paths are appended to, no trailing slash"},
    {"edtgaodu", &TSearchBoxSettings::edtgaodu, "搜索框高度",
     "height of the search box in pixels (read as a number by the preview only)"},
    {"edtguanjianzi", &TSearchBoxSettings::edtguanjianzi, "默认关键字",
     "default keyword shown in the keyword input"},
    {"edtguanjianzise", &TSearchBoxSettings::edtguanjianzise, "关键字颜色",
     "colour of the keyword text"},
    {"edtsexi", &TSearchBoxSettings::edtsexi, "搜索框色系",
     "colour scheme: the borders and the button background"},
    {"edtreci", &TSearchBoxSettings::edtreci, "热词",
     "hot words, separated by \"|\"; empty switches the hot-word row off"},
    {"edtrecise", &TSearchBoxSettings::edtrecise, "热词颜色",
     "colour of the hot-word row and its links"},
    {"edtwenbenkuan", &TSearchBoxSettings::edtwenbenkuan, "文本框宽度",
     "width of the keyword input in pixels (number)"},
    {"edtwenbense", &TSearchBoxSettings::edtwenbense, "文本框底色",
     "background colour of the keyword input"},
    {"cbbxiankuan", &TSearchBoxSettings::cbbxiankuan, "边线宽",
     "border width of the input and the button in pixels (number)"},
    {"edtwenbenbeijing", &TSearchBoxSettings::edtwenbenbeijing, "文本框背景图",
     "background image of the keyword input, as put inside url( )"},
    {"edtwenbentukuan", &TSearchBoxSettings::edtwenbentukuan, "图宽度",
     "width of that image in pixels, also the input's left padding (number)"},
    {"edtanniukuan", &TSearchBoxSettings::edtanniukuan, "按钮宽度",
     "width of the search button in pixels (number)"},
    {"edtanniuwenzi", &TSearchBoxSettings::edtanniuwenzi, "按钮文字",
     "caption of the search button"},
    {"edtwenzise", &TSearchBoxSettings::edtwenzise, "按钮文字色",
     "colour of the button caption"},
    {"edtanniubeijing", &TSearchBoxSettings::edtanniubeijing, "按钮背景图",
     "background image of the search button, as put inside url( )"},
    {"mmozidingyi", &TSearchBoxSettings::mmozidingyi, "自定义代码",
     "custom code: the block of HTML the search box is placed on"},
    {"edtzidingyikuan", &TSearchBoxSettings::edtzidingyikuan, "自定义代码宽度",
     "width of the custom block in pixels"},
    {"edtzidingyigao", &TSearchBoxSettings::edtzidingyigao, "自定义代码高度",
     "height of the custom block in pixels (number)"},
    {"edtyoubianju", &TSearchBoxSettings::edtyoubianju, "右边距",
     "right margin of the search box inside the block in pixels (number)"},
    {"edtdingbianju", &TSearchBoxSettings::edtdingbianju, "顶边距",
     "top margin of the search box inside the block in pixels (number)"},
};

bool operator==(const TSearchBoxSettings &a, const TSearchBoxSettings &b) {
  for (const SettingsField &field : SettingsFields) {
    if (a.*field.member != b.*field.member) return false;
  }
  return a.Nbaoliuhttps == b.Nbaoliuhttps && a.Nyunxingjiaoben == b.Nyunxingjiaoben;
}

bool operator!=(const TSearchBoxSettings &a, const TSearchBoxSettings &b) { return !(a == b); }

const SettingsField *FindSettingsField(std::string_view name) {
  for (const SettingsField &field : SettingsFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const SettingsField &SettingsFieldOf(std::string TSearchBoxSettings::*member) {
  for (const SettingsField &field : SettingsFields) {
    if (field.member == member) return field;
  }
  // Every member is in the table; a settings test checks that it lists all.
  return SettingsFields[0];
}

NormalizedAddress NormalizeShopAddress(std::string_view address) {
  constexpr std::string_view kSecure = "https";
  NormalizedAddress result;
  std::size_t found = address.find(kSecure);
  if (found == std::string_view::npos) {
    result.address = std::string(address);
    return result;
  }
  // "https" is ASCII, and UTF-8 never uses ASCII bytes inside a multi-byte
  // character, so a byte search cannot match across a character.
  result.changed = true;
  result.address.reserve(address.size());
  std::size_t from = 0;
  while (found != std::string_view::npos) {
    result.address.append(address, from, found - from);
    result.address += "http";
    from = found + kSecure.size();
    found = address.find(kSecure, from);
  }
  result.address.append(address, from);
  return result;
}

}  // namespace markup
