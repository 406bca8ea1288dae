#ifndef MARKUP_SETTINGS_H_
#define MARKUP_SETTINGS_H_

#include <string>
#include <string_view>

namespace markup {

// A sample shop on the marketplace: plain web scheme, host name, no path and
// no trailing slash, so the search paths can be appended directly.
inline constexpr std::string_view DefaultShopAddress = "http://qorvex360.taobao.com";

// The image that the default custom code shows. The default custom code
// breaks this address across two lines, inside its file name.
inline constexpr std::string_view DefaultCustomImageUrl =
    "https://img.alicdn.com/imgextra/i4/qorvex360/search_banner_950x150_01.jpg";

// Offset in DefaultCustomImageUrl at which the default custom code breaks the
// line: inside the file name, before "150_01.jpg".
inline constexpr std::size_t DefaultCustomImageBreak = DefaultCustomImageUrl.size() - 10;

// DefaultCustomCode()
//
// The three lines of the default custom code, each followed by CR LF: an
// image tag whose address is split inside its file name.
std::string DefaultCustomCode();

// TSearchBoxSettings
//
// Everything the designer's inputs hold, one UTF-8 text per input field,
// named after the field and initialised to the field's default, and the
// design's one switch, a checkable menu item. Texts are used exactly as they
// stand: nothing is trimmed, escaped or validated here.
struct TSearchBoxSettings {
  std::string edtdizhi{DefaultShopAddress};  // shop address
  std::string edtgaodu = "35";               // box height
  std::string edtguanjianzi = "Qorvex360";   // default keyword
  std::string edtguanjianzise = "#ccc";      // keyword colour
  std::string edtsexi = "#f30";              // colour scheme
  std::string edtreci = "Lumaset|Trivane|Qorvex360";  // hot words
  std::string edtrecise = "#000";            // hot-word colour
  std::string edtwenbenkuan = "200";         // keyword input width
  std::string edtwenbense = "#fff";          // keyword input background
  std::string cbbxiankuan = "0";             // border width
  std::string edtwenbenbeijing = "none";     // keyword input background image
  std::string edtwenbentukuan = "0";         // that image's width
  std::string edtanniukuan = "75";           // button width
  std::string edtanniuwenzi = "Search";      // button caption
  std::string edtwenzise = "#fff";           // button caption colour
  std::string edtanniubeijing = "none";      // button background image
  std::string mmozidingyi = DefaultCustomCode();  // custom code
  std::string edtzidingyikuan = "950";       // custom block width
  std::string edtzidingyigao = "150";        // custom block height
  std::string edtyoubianju = "0";            // right margin
  std::string edtdingbianju = "0";           // top margin
  // Not a text field, so not in SettingsFields: the menu item that keeps
  // "https" in the shop address instead of rewriting it to "http".
  bool Nbaoliuhttps = false;                 // keep https in the shop address
};

// operator==
//
// Two designs are equal when every field holds the same bytes and the
// keep-https switch is the same.
bool operator==(const TSearchBoxSettings &a, const TSearchBoxSettings &b);
bool operator!=(const TSearchBoxSettings &a, const TSearchBoxSettings &b);

// SettingsFieldCount, SettingsFields
//
// The fields of TSearchBoxSettings by name, in the order of the window's
// groups, for code that fills or lists them by name (design files), each with
// the short Chinese caption the window names it by in its notices and undo
// steps, and a sentence for people on what it means.
struct SettingsField {
  std::string_view name;
  std::string TSearchBoxSettings::*member;
  std::string_view caption;  // as the window names the field, e.g. "右边距"
  std::string_view meaning;
};
inline constexpr std::size_t SettingsFieldCount = 21;
extern const SettingsField SettingsFields[SettingsFieldCount];

// FindSettingsField(), SettingsFieldOf()
//
// The field called `name`, or nullptr when there is none; the entry of a
// member of TSearchBoxSettings.
const SettingsField *FindSettingsField(std::string_view name);
const SettingsField &SettingsFieldOf(std::string TSearchBoxSettings::*member);

// NormalizedAddress, NormalizeShopAddress()
//
// Replaces every "https" (exactly that case) of a shop address by "http",
// left to right, resuming after each replacement so that a replacement is
// never matched again. `changed` is set whenever the address held "https";
// the caller then writes `address` back into the address field.
//
// Example: NormalizeShopAddress("https://a.com/https") gives
// {"http://a.com/http", true}; "HTTPS://a.com" comes back unchanged, unflagged.
struct NormalizedAddress {
  std::string address;
  bool changed = false;
};
NormalizedAddress NormalizeShopAddress(std::string_view address);

}  // namespace markup

#endif  // MARKUP_SETTINGS_H_
