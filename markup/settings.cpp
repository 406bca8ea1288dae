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
    {"edtdizhi", &TSearchBoxSettings::edtdizhi},
    {"edtgaodu", &TSearchBoxSettings::edtgaodu},
    {"edtguanjianzi", &TSearchBoxSettings::edtguanjianzi},
    {"edtguanjianzise", &TSearchBoxSettings::edtguanjianzise},
    {"edtsexi", &TSearchBoxSettings::edtsexi},
    {"edtreci", &TSearchBoxSettings::edtreci},
    {"edtrecise", &TSearchBoxSettings::edtrecise},
    {"edtwenbenkuan", &TSearchBoxSettings::edtwenbenkuan},
    {"edtwenbense", &TSearchBoxSettings::edtwenbense},
    {"cbbxiankuan", &TSearchBoxSettings::cbbxiankuan},
    {"edtwenbenbeijing", &TSearchBoxSettings::edtwenbenbeijing},
    {"edtwenbentukuan", &TSearchBoxSettings::edtwenbentukuan},
    {"edtanniukuan", &TSearchBoxSettings::edtanniukuan},
    {"edtanniuwenzi", &TSearchBoxSettings::edtanniuwenzi},
    {"edtwenzise", &TSearchBoxSettings::edtwenzise},
    {"edtanniubeijing", &TSearchBoxSettings::edtanniubeijing},
    {"mmozidingyi", &TSearchBoxSettings::mmozidingyi},
    {"edtzidingyikuan", &TSearchBoxSettings::edtzidingyikuan},
    {"edtzidingyigao", &TSearchBoxSettings::edtzidingyigao},
    {"edtyoubianju", &TSearchBoxSettings::edtyoubianju},
    {"edtdingbianju", &TSearchBoxSettings::edtdingbianju},
};

const SettingsField *FindSettingsField(std::string_view name) {
  for (const SettingsField &field : SettingsFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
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
