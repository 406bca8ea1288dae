#include "design/design_file.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "markup/settings.h"

namespace {

using design::DesignText;
using design::ParseDesign;
using markup::TSearchBoxSettings;

// The message ParseDesign() refuses `text` with, or "accepted".
std::string RefusalOf(std::string_view text) {
  try {
    ParseDesign(text, "shop");
  } catch (const design::DesignError &error) {
    return error.what();
  }
  return "accepted";
}

void ExpectSameSettings(const TSearchBoxSettings &actual, const TSearchBoxSettings &expected) {
  for (const markup::SettingsField &field : markup::SettingsFields) {
    EXPECT_EQ(actual.*field.member, expected.*field.member) << field.name;
  }
}

TEST(DesignText, WritesEveryFieldInWindowOrderForPeople) {
  const std::string text = DesignText(TSearchBoxSettings());
  EXPECT_EQ(text.rfind("{\n  \"edtdizhi\": \"", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  std::size_t previous = 0;
  for (const markup::SettingsField &field : markup::SettingsFields) {
    const std::size_t at = text.find("\n  \"" + std::string(field.name) + "\": \"");
    ASSERT_NE(at, std::string::npos) << field.name;
    EXPECT_GT(at, previous) << field.name;
    previous = at;
  }
}

TEST(DesignText, ReadsBackAsTheSameSettings) {
  TSearchBoxSettings chinese;
  chinese.edtguanjianzi = "连衣裙";
  chinese.edtreci = "女装|连衣裙 外套";
  TSearchBoxSettings quotes;
  quotes.edtreci = "\"a b\"|c\\d";
  quotes.mmozidingyi = "<img src=\"a.jpg\" alt='x'/>";
  TSearchBoxSettings breaks;
  breaks.mmozidingyi = "<p>a</p>\r\n<p>b</p>\n<p>c</p>\r<p>d</p>\r\n";
  breaks.edtdizhi = std::string("tab\tnul\0end", 11);
  TSearchBoxSettings empty;
  for (const markup::SettingsField &field : markup::SettingsFields) empty.*field.member = "";

  const struct {
    const char *name;
    TSearchBoxSettings settings;
  } kCases[] = {{"defaults", TSearchBoxSettings()},
                {"Chinese text", chinese},
                {"quotes and backslashes", quotes},
                {"line breaks and control characters", breaks},
                {"empty fields", empty}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string text = DesignText(c.settings);
    ExpectSameSettings(ParseDesign(text, "design.sbdesign"), c.settings);
    EXPECT_EQ(DesignText(ParseDesign(text, "design.sbdesign")), text);
  }
  // Non-ASCII characters stay readable, not escaped.
  EXPECT_NE(DesignText(chinese).find("\"edtguanjianzi\": \"连衣裙\""), std::string::npos);
}

TEST(ParseDesign, LeftOutFieldsKeepTheirDefaultsAndAMarkIsSkipped) {
  TSearchBoxSettings expected;
  expected.edtgaodu = "40";
  ExpectSameSettings(ParseDesign(R"({"edtgaodu": "40"})", "a"), expected);
  ExpectSameSettings(ParseDesign("\xEF\xBB\xBF{\"edtgaodu\": \"40\"}", "a"), expected);
  ExpectSameSettings(ParseDesign("{}", "a"), TSearchBoxSettings());
}

TEST(ParseDesign, RefusesWhatIsNotADesignNamingTheProblem) {
  const struct {
    const char *name;
    std::string text;
    std::string message;
  } kCases[] = {
      {"unknown key", R"({"edtgaodu": "40", "edtgaodou": "41"})", R"(shop: unknown field "edtgaodou")"},
      {"repeated key", R"({"edtgaodu": "40", "edtgaodu": "41"})", R"(shop: field "edtgaodu" appears twice)"},
      {"number value", R"({"edtgaodu": 40})", R"(shop: field "edtgaodu" must be a string, not a number)"},
      {"null value", R"({"edtreci": null})", R"(shop: field "edtreci" must be a string, not null)"},
      {"boolean value", R"({"edtreci": true})", R"(shop: field "edtreci" must be a string, not a boolean)"},
      {"array value", R"({"edtreci": []})", R"(shop: field "edtreci" must be a string, not an array)"},
      {"object value", R"({"edtreci": {}})", R"(shop: field "edtreci" must be a string, not an object)"},
      {"array at top", R"([])", "shop: a design must be a JSON object of field names and strings, not an array"},
      {"string at top", R"("x")", "shop: a design must be a JSON object of field names and strings, not a string"},
      {"invalid UTF-8", "{\n\"edtreci\": \"a\xC3(\"}", "shop: invalid UTF-8 at line 2 (byte offset 15)"},
      {"UTF-8 surrogate", "{\"edtreci\": \"\xED\xA0\x80\"}", "shop: invalid UTF-8 at line 1 (byte offset 13)"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusalOf(c.text), c.message);
  }
}

// Each switch is written only when on, so the files of designs without it
// keep their bytes; it reads back, in designs and journals alike.
TEST(DesignText, WritesASwitchOnlyWhenOn) {
  const std::string off = DesignText(TSearchBoxSettings());
  const struct {
    const char *key;
    bool TSearchBoxSettings::*member;
  } kSwitches[] = {{"Nbaoliuhttps", &TSearchBoxSettings::Nbaoliuhttps},
                   {"Nyunxingjiaoben", &TSearchBoxSettings::Nyunxingjiaoben}};
  for (const auto &turned : kSwitches) {
    SCOPED_TRACE(turned.key);
    EXPECT_EQ(off.find(turned.key), std::string::npos);

    TSearchBoxSettings kept;
    kept.edtdizhi = "https://shop.example.com";
    kept.*turned.member = true;
    const std::string on = DesignText(kept);
    const std::string lastField = "\n  \"edtdingbianju\": \"0\",\n  \"" + std::string(turned.key) + "\": true\n}\n";
    ASSERT_GE(on.size(), lastField.size());
    EXPECT_EQ(on.substr(on.size() - lastField.size()), lastField);
    EXPECT_TRUE(ParseDesign(on, "a") == kept);
    EXPECT_FALSE(ParseDesign(off, "a") == kept);

    design::Journal journal;
    journal.settings = kept;
    EXPECT_TRUE(design::ParseJournal(design::JournalText(journal), "journal-1").settings == kept);
  }
  TSearchBoxSettings both;
  both.Nbaoliuhttps = true;
  both.Nyunxingjiaoben = true;
  const std::string lastFields = "\n  \"Nbaoliuhttps\": true,\n  \"Nyunxingjiaoben\": true\n}\n";
  const std::string text = DesignText(both);
  ASSERT_GE(text.size(), lastFields.size());
  EXPECT_EQ(text.substr(text.size() - lastFields.size()), lastFields);
  EXPECT_TRUE(ParseDesign(text, "a") == both);
}

TEST(ParseDesign, ReadsTheSwitchesAsBooleansOnly) {
  EXPECT_TRUE(ParseDesign(R"({"Nbaoliuhttps": true})", "a").Nbaoliuhttps);
  EXPECT_FALSE(ParseDesign(R"({"Nbaoliuhttps": false})", "a").Nbaoliuhttps);
  EXPECT_FALSE(ParseDesign(R"({"edtgaodu": "40"})", "a").Nbaoliuhttps);
  EXPECT_TRUE(ParseDesign(R"({"Nyunxingjiaoben": true})", "a").Nyunxingjiaoben);
  EXPECT_FALSE(ParseDesign(R"({"Nyunxingjiaoben": true})", "a").Nbaoliuhttps);
  EXPECT_FALSE(ParseDesign(R"({"Nbaoliuhttps": true})", "a").Nyunxingjiaoben);
  const struct {
    const char *text;
    const char *message;
  } kCases[] = {
      {R"({"Nbaoliuhttps": "true"})", R"(shop: field "Nbaoliuhttps" must be a boolean, not a string)"},
      {R"({"Nbaoliuhttps": 1})", R"(shop: field "Nbaoliuhttps" must be a boolean, not a number)"},
      {R"({"Nbaoliuhttps": null})", R"(shop: field "Nbaoliuhttps" must be a boolean, not null)"},
      {R"({"Nbaoliuhttps": true, "Nbaoliuhttps": false})", R"(shop: field "Nbaoliuhttps" appears twice)"},
      {R"({"nbaoliuhttps": true})", R"(shop: unknown field "nbaoliuhttps")"},
      {R"({"Nyunxingjiaoben": "on"})", R"(shop: field "Nyunxingjiaoben" must be a boolean, not a string)"},
      {R"({"Nyunxingjiaoben": [true]})", R"(shop: field "Nyunxingjiaoben" must be a boolean, not an array)"},
      {R"({"Nyunxingjiaoben": false, "Nyunxingjiaoben": true})", R"(shop: field "Nyunxingjiaoben" appears twice)"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RefusalOf(c.text), c.message);
  }
}

TEST(ParseDesign, RefusesInvalidJsonWithTheParsersPlace) {
  const struct {
    const char *text;
    const char *place;
  } kCases[] = {{"", "line 1, column 1"},
                {"{\n  \"edtgaodu\": \"40\",\n}", "line 3, column 1"},
                {"{} {}", "line 1, column 4"},
                {"{} // design", "line 1, column 4"}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string refusal = RefusalOf(c.text);
    const std::string expected = std::string("shop: invalid JSON: parse error at ") + c.place + ": ";
    EXPECT_EQ(refusal.rfind(expected, 0), 0u) << refusal;
  }
}

// The message ParseJournal() refuses `text` with, or "accepted".
std::string JournalRefusalOf(std::string_view text) {
  try {
    design::ParseJournal(text, "journal-1");
  } catch (const design::DesignError &error) {
    return error.what();
  }
  return "accepted";
}

TEST(JournalText, ReadsBackWithItsFileAndState) {
  design::Journal untitled;
  untitled.settings.mmozidingyi = "<p>\"a\"</p>\r\n";
  design::Journal withFile;
  withFile.path = "/home/卖家/店铺 \"春\".sbdesign";
  withFile.modified = false;
  design::Journal continuingKept;
  continuingKept.kept = "0f1e2d3c.sbdesign";
  for (const design::Journal &journal : {untitled, withFile, continuingKept}) {
    SCOPED_TRACE(journal.path);
    const std::string text = design::JournalText(journal);
    const design::Journal read = design::ParseJournal(text, "journal-1");
    ExpectSameSettings(read.settings, journal.settings);
    EXPECT_EQ(read.path, journal.path);
    EXPECT_EQ(read.modified, journal.modified);
    EXPECT_EQ(read.kept, journal.kept);
    // Only a journal of a kept design names it.
    EXPECT_EQ(text.find("\"kept\"") != std::string::npos, !journal.kept.empty());
    // The head comes first, then every field as in a design file.
    EXPECT_EQ(text.rfind("{\n  \"journal\": 1,\n  \"path\": ", 0), 0u);
    EXPECT_NE(text.find(DesignText(journal.settings).substr(1)), std::string::npos);
  }
}

TEST(ParseJournal, RefusesWhatIsNotAJournalOfThisVersion) {
  const std::string design = DesignText(TSearchBoxSettings());
  const struct {
    const char *name;
    std::string text;
    std::string message;
  } kCases[] = {
      {"a design file", design, R"(journal-1: not a journal: it has no field "journal")"},
      {"another version", R"({"journal": 2, "path": ""})",
       "journal-1: a journal of version 2, this program reads version 1"},
      {"version as text", R"({"journal": "1"})", R"(journal-1: field "journal" must be a number, not a string)"},
      {"state as text", R"({"journal": 1, "modified": "yes"})",
       R"(journal-1: field "modified" must be a boolean, not a string)"},
      {"path as number", R"({"journal": 1, "path": 3})", R"(journal-1: field "path" must be a string, not a number)"},
      {"kept as boolean", R"({"journal": 1, "kept": true})",
       R"(journal-1: field "kept" must be a string, not a boolean)"},
      {"repeated path", R"({"journal": 1, "path": "", "path": ""})", R"(journal-1: field "path" appears twice)"},
      {"field as number", R"({"journal": 1, "edtgaodu": 40})",
       R"(journal-1: field "edtgaodu" must be a string, not a number)"},
      {"cut short", design.substr(0, design.size() / 2), ""},
      {"garbage", "\x01\x02garbage", ""},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string refusal = JournalRefusalOf(c.text);
    if (c.message.empty()) {
      EXPECT_EQ(refusal.rfind("journal-1: invalid JSON: ", 0), 0u) << refusal;
    } else {
      EXPECT_EQ(refusal, c.message);
    }
  }
  // And a design file does not take a journal's keys.
  EXPECT_EQ(RefusalOf(design::JournalText(design::Journal())), R"(shop: unknown field "journal")");
}

}  // namespace
