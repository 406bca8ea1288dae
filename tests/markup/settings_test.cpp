#include "markup/settings.h"

#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "markup/line_list.h"

namespace {

using markup::TSearchBoxSettings;

struct FieldCase {
  const char *name;
  std::string TSearchBoxSettings::*member;
  std::string value;
};

// In the order of the window's groups, with each field's default.
const FieldCase kFields[] = {
    {"edtdizhi", &TSearchBoxSettings::edtdizhi, std::string(markup::DefaultShopAddress)},
    {"edtgaodu", &TSearchBoxSettings::edtgaodu, "35"},
    {"edtguanjianzi", &TSearchBoxSettings::edtguanjianzi, "Qorvex360"},
    {"edtguanjianzise", &TSearchBoxSettings::edtguanjianzise, "#ccc"},
    {"edtsexi", &TSearchBoxSettings::edtsexi, "#f30"},
    {"edtreci", &TSearchBoxSettings::edtreci, "Lumaset|Trivane|Qorvex360"},
    {"edtrecise", &TSearchBoxSettings::edtrecise, "#000"},
    {"edtwenbenkuan", &TSearchBoxSettings::edtwenbenkuan, "200"},
    {"edtwenbense", &TSearchBoxSettings::edtwenbense, "#fff"},
    {"cbbxiankuan", &TSearchBoxSettings::cbbxiankuan, "0"},
    {"edtwenbenbeijing", &TSearchBoxSettings::edtwenbenbeijing, "none"},
    {"edtwenbentukuan", &TSearchBoxSettings::edtwenbentukuan, "0"},
    {"edtanniukuan", &TSearchBoxSettings::edtanniukuan, "75"},
    {"edtanniuwenzi", &TSearchBoxSettings::edtanniuwenzi, "Search"},
    {"edtwenzise", &TSearchBoxSettings::edtwenzise, "#fff"},
    {"edtanniubeijing", &TSearchBoxSettings::edtanniubeijing, "none"},
    {"mmozidingyi", &TSearchBoxSettings::mmozidingyi, markup::DefaultCustomCode()},
    {"edtzidingyikuan", &TSearchBoxSettings::edtzidingyikuan, "950"},
    {"edtzidingyigao", &TSearchBoxSettings::edtzidingyigao, "150"},
    {"edtyoubianju", &TSearchBoxSettings::edtyoubianju, "0"},
    {"edtdingbianju", &TSearchBoxSettings::edtdingbianju, "0"},
};

TEST(TSearchBoxSettings, StartsWithTheDefaults) {
  const TSearchBoxSettings settings;
  for (const FieldCase &c : kFields) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settings.*c.member, c.value);
  }
}

TEST(SettingsFields, ListsEveryFieldOnceInWindowOrder) {
  ASSERT_EQ(markup::SettingsFieldCount, std::size(kFields));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < markup::SettingsFieldCount; ++i) {
    SCOPED_TRACE(kFields[i].name);
    EXPECT_EQ(markup::SettingsFields[i].name, kFields[i].name);
    EXPECT_TRUE(markup::SettingsFields[i].member == kFields[i].member);
    names.insert(markup::SettingsFields[i].name);
  }
  EXPECT_EQ(names.size(), markup::SettingsFieldCount);
}

TEST(TSearchBoxSettings, EqualOnlyWhenEveryFieldIsEqual) {
  EXPECT_TRUE(TSearchBoxSettings() == TSearchBoxSettings());
  EXPECT_FALSE(TSearchBoxSettings() != TSearchBoxSettings());
  for (const FieldCase &c : kFields) {
    SCOPED_TRACE(c.name);
    TSearchBoxSettings changed;
    changed.*c.member += "x";
    EXPECT_FALSE(changed == TSearchBoxSettings());
    EXPECT_TRUE(changed != TSearchBoxSettings());
    // Equal bytes, however they came about.
    TSearchBoxSettings same;
    same.*c.member = std::string(c.value);
    EXPECT_TRUE(same == TSearchBoxSettings());
  }
  TSearchBoxSettings keepsHttps;
  EXPECT_FALSE(keepsHttps.Nbaoliuhttps);
  keepsHttps.Nbaoliuhttps = true;
  EXPECT_TRUE(keepsHttps != TSearchBoxSettings());
  TSearchBoxSettings runsScripts;
  EXPECT_FALSE(runsScripts.Nyunxingjiaoben);
  runsScripts.Nyunxingjiaoben = true;
  EXPECT_TRUE(runsScripts != TSearchBoxSettings());
  EXPECT_TRUE(runsScripts != keepsHttps);
}

TEST(FindSettingsField, FindsByExactName) {
  for (const FieldCase &c : kFields) {
    SCOPED_TRACE(c.name);
    const markup::SettingsField *field = markup::FindSettingsField(c.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, c.name);
    EXPECT_TRUE(field->member == c.member);
  }
  EXPECT_EQ(markup::FindSettingsField(""), nullptr);
  EXPECT_EQ(markup::FindSettingsField("EDTDIZHI"), nullptr);
  EXPECT_EQ(markup::FindSettingsField("edtdizh"), nullptr);
  EXPECT_EQ(markup::FindSettingsField("edtdizhi "), nullptr);
}

TEST(DefaultShopAddress, IsAPlainSchemeAndAHostOnly) {
  const std::string_view address = markup::DefaultShopAddress;
  const std::string_view scheme = "http://";
  ASSERT_EQ(address.substr(0, scheme.size()), scheme);
  const std::string_view host = address.substr(scheme.size());
  EXPECT_FALSE(host.empty());
  EXPECT_EQ(host.find('/'), std::string_view::npos);
  EXPECT_NE(host.find('.'), std::string_view::npos);
  EXPECT_EQ(address.find("https"), std::string_view::npos);
}

TEST(DefaultCustomImageUrl, IsASecureJpegAddress) {
  const std::string_view url = markup::DefaultCustomImageUrl;
  EXPECT_EQ(url.substr(0, 8), "https://");
  ASSERT_GT(url.size(), 4u);
  EXPECT_EQ(url.substr(url.size() - 4), ".jpg");
}

TEST(DefaultCustomCode, IsAnImageTagBrokenInsideTheFileName) {
  const std::string_view url = markup::DefaultCustomImageUrl;
  const std::size_t cut = markup::DefaultCustomImageBreak;
  const std::size_t fileName = url.rfind('/') + 1;
  EXPECT_GT(cut, fileName);
  EXPECT_LT(cut, url.size());

  const std::string expected = "<img \r\n"
                               "src=\"" + std::string(url.substr(0, cut)) + "\r\n" +
                               std::string(url.substr(cut)) + "\" alt=\" 01.jpg\"/>\r\n";
  EXPECT_EQ(markup::DefaultCustomCode(), expected);
  EXPECT_EQ(markup::SplitLines(markup::DefaultCustomCode()).size(), 3u);
}

struct AddressCase {
  std::string address;
  std::string normalized;
  bool changed;
};

TEST(NormalizeShopAddress, ReplacesEveryHttpsLeftToRight) {
  const AddressCase kCases[] = {
      {"https://shop.example.com", "http://shop.example.com", true},
      {"https://shop.example.com/https/x", "http://shop.example.com/http/x", true},
      {"http://shop.example.com", "http://shop.example.com", false},
      {"HTTPS://shop.example.com", "HTTPS://shop.example.com", false},
      {"Https://shop.example.com", "Https://shop.example.com", false},
      {"", "", false},
      {"https", "http", true},
      {"xhttps", "xhttp", true},
      {"httpshttps", "httphttp", true},
      // A replacement is not searched again, even when it meets a following "s".
      {"httpss", "https", true},
      {"hhttpss", "hhttps", true},
      {"httpsss", "httpss", true},
      {"htthttpsps", "htthttpps", true},
      {"https://店铺.com/https热搜", "http://店铺.com/http热搜", true},
      {"店https铺", "店http铺", true},
      {"http://店铺.com", "http://店铺.com", false},
  };
  for (const AddressCase &c : kCases) {
    SCOPED_TRACE("address: \"" + c.address + "\"");
    const markup::NormalizedAddress result = markup::NormalizeShopAddress(c.address);
    EXPECT_EQ(result.address, c.normalized);
    EXPECT_EQ(result.changed, c.changed);
  }
}

}  // namespace
