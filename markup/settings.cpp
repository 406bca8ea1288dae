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
    {"edtdizhi", &TSearchBoxSettings::edtdizhi,
     "shop address: the root address the search paths are appended to, no trailing slash"},
    {"edtgaodu", &TSearchBoxSettings::edtgaodu,
     "height of the search box in pixels (read as a number by the preview only)"},
    {"edtguanjianzi", &TSearchBoxSettings::edtguanjianzi,
     "default keyword shown in the keyword input"},
    {"edtguanjianzise", &TSearchBoxSettings::edtguanjianzise,
     "colour of the keyword text"},
    {"edtsexi", &TSearchBoxSettings::edtsexi,
     "colour scheme: the borders and the button background"},
    {"edtreci", &TSearchBoxSettings::edtreci,
     "hot words, separated by \"|\"; empty switches the hot-word row off"},
    {"edtrecise", &TSearchBoxSettings::edtrecise,
     "colour of the hot-word row and its links"},
    {"edtwenbenkuan", &TSearchBoxSettings::edtwenbenkuan,
     "width of the keyword input in pixels (number)"},
    {"edtwenbense", &TSearchBoxSettings::edtwenbense,
     "background colour of the keyword input"},
    {"cbbxiankuan", &TSearchBoxSettings::cbbxiankuan,
     "border width of the input and the button in pixels (number)"},
    {"edtwenbenbeijing", &TSearchBoxSettings::edtwenbenbeijing,
     "background image of the keyword input, as put inside url( )"},
    {"edtwenbentukuan", &TSearchBoxSettings::edtwenbentukuan,
     "width of that image in pixels, also the input's left padding (number)"},
    {"edtanniukuan", &TSearchBoxSettings::edtanniukuan,
     "width of the search button in pixels (number)"},
    {"edtanniuwenzi", &TSearchBoxSettings::edtanniuwenzi,
     "caption of the search button"},
    {"edtwenzise", &TSearchBoxSettings::edtwenzise,
     "colour of the button caption"},
    {"edtanniubeijing", &TSearchBoxSettings::edtanniubeijing,
     "background image of the search button, as put inside url( )"},
    {"mmozidingyi", &TSearchBoxSettings::mmozidingyi,
     "custom code: the block of HTML the search box is placed on"},
    {"edtzidingyikuan", &TSearchBoxSettings::edtzidingyikuan,
     "width of the custom block in pixels"},
    {"edtzidingyigao", &TSearchBoxSettings::edtzidingyigao,
     "height of the custom block in pixels (number)"},
    {"edtyoubianju", &TSearchBoxSettings::edtyoubianju,
     "right margin of the search box inside the block in pixels (number)"},
    {"edtdingbianju", &TSearchBoxSettings::edtdingbianju,
     "top margin of the search box inside the block in pixels (number)"},
};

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
