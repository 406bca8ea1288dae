#include "markup/commands.h"

#include <string>

#include <gtest/gtest.h>

#include "expected_text.h"
#include "markup/markup_error.h"
#include "markup/read_integer.h"
#include "markup/settings.h"

namespace {

using markup::TSearchBoxSettings;
using markup_test::ExpectedText;

// Every field the commands read as a number, in the order the preview reads
// them; the extract-code command reads all but the last.
constexpr std::string TSearchBoxSettings::*kReadingOrder[] = {
    &TSearchBoxSettings::edtwenbenkuan,  &TSearchBoxSettings::edtanniukuan,
    &TSearchBoxSettings::cbbxiankuan,    &TSearchBoxSettings::edtwenbentukuan,
    &TSearchBoxSettings::edtzidingyigao, &TSearchBoxSettings::edtdingbianju,
    &TSearchBoxSettings::edtyoubianju,   &TSearchBoxSettings::edtgaodu,
};
constexpr std::size_t kPlacementFields = 7;

// The failure a command must report: the message and the field it names.
struct Failure {
  std::string message;
  std::string field;
};

template <typename Command>
Failure FailureOf(Command command) {
  try {
    command();
  } catch (const markup::MarkupError &error) {
    return {error.message(), error.field()};
  }
  return {};
}

TEST(Commands, ReportTheFirstFieldInReadingOrderThatIsNoNumber) {
  for (std::size_t first = 0; first < std::size(kReadingOrder); ++first) {
    // This field and every one read after it fail, each with its own text.
    TSearchBoxSettings settings;
    for (std::size_t later = first; later < std::size(kReadingOrder); ++later) {
      settings.*kReadingOrder[later] = std::string(markup::SettingsFieldOf(kReadingOrder[later]).name) + "?";
    }
    const std::string name(markup::SettingsFieldOf(kReadingOrder[first]).name);
    SCOPED_TRACE(name);
    const std::string message = markup::InvalidIntegerMessage(name + "?");

    EXPECT_EQ(markup::ReadPreviewNumbers(settings).unreadable, name);
    const Failure start = FailureOf([&] { markup::StartPreview(settings); });
    const Failure extract = FailureOf([&] { markup::ExtractCode(settings, "held"); });
    if (first < kPlacementFields) {
      EXPECT_EQ(start.message, message);
      EXPECT_EQ(start.field, name);
      EXPECT_EQ(extract.message, message);
      EXPECT_EQ(extract.field, name);
    } else {
      // The height is read only while the preview page is built.
      EXPECT_EQ(start.message, "");
      EXPECT_EQ(extract.message, "");
      const markup::PreviewStart started = markup::StartPreview(settings);
      const Failure finish = FailureOf([&] { markup::FinishPreview(started); });
      EXPECT_EQ(finish.message, message);
      EXPECT_EQ(finish.field, name);
    }
  }
}

TEST(Commands, GiveTheExpectedTextsAtTheDefaults) {
  const markup::PreviewStart start = markup::StartPreview(TSearchBoxSettings());
  EXPECT_FALSE(start.addressChanged);
  EXPECT_EQ(start.searchBoxCode, ExpectedText("search_box_default.html"));
  EXPECT_EQ(markup::FinishPreview(start), ExpectedText("preview_file_default.html"));
  EXPECT_EQ(markup::ExtractCode(TSearchBoxSettings(), start.searchBoxCode),
            ExpectedText("combined_default.html"));
  EXPECT_EQ(markup::ExtractCode(TSearchBoxSettings(), ""), ExpectedText("combined_empty_held.html"));
}

TEST(ReadPreviewNumbers, GivesEveryNumberAndThePlacementWhenAllAreNumbers) {
  TSearchBoxSettings settings;
  settings.edtgaodu = "$20";
  settings.edtyoubianju = "-7";
  const markup::PreviewNumbers numbers = markup::ReadPreviewNumbers(settings);
  EXPECT_EQ(numbers.unreadable, "");
  EXPECT_EQ(numbers.keywordWidth, 200);
  EXPECT_EQ(numbers.buttonWidth, 75);
  EXPECT_EQ(numbers.borderWidth, 0);
  EXPECT_EQ(numbers.imageWidth, 0);
  EXPECT_EQ(numbers.blockHeight, 150);
  EXPECT_EQ(numbers.topMargin, 0);
  EXPECT_EQ(numbers.rightMargin, -7);
  EXPECT_EQ(numbers.boxHeight, 32);
  EXPECT_EQ(numbers.placement.BoxWidth, 275);
  EXPECT_EQ(numbers.placement.BoxTop, 155);
  EXPECT_EQ(numbers.placement.BoxRight, -7);
}

TEST(FinishPreviewPage, GivesThePreviewFileWithItsBox) {
  TSearchBoxSettings settings;
  settings.edtdingbianju = "12";
  const markup::PreviewStart start = markup::StartPreview(settings);
  const markup::PreviewPage page = markup::FinishPreviewPage(start);
  EXPECT_EQ(page.text, markup::FinishPreview(start));
  const std::string style = "width:275px; height:35px;position:relative;top:-143px;right:0px;float:right";
  EXPECT_EQ(page.box.style, style);
  EXPECT_EQ(page.text.substr(page.box.styleAt, style.size()), style);
  EXPECT_EQ(page.text.substr(page.box.contentAt, page.box.content.size()), page.box.content);
}

TEST(StartPreview, NormalisesTheAddressBeforeBuilding) {
  const struct {
    const char *address;
    bool changed;
    const char *normalised;
  } kCases[] = {
      {"https://shop.example.com/https", true, "http://shop.example.com/http"},
      {"HTTPS://shop.example.com", false, "HTTPS://shop.example.com"},
      {"http://shop.example.com", false, "http://shop.example.com"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.address);
    TSearchBoxSettings settings;
    settings.edtdizhi = c.address;
    const markup::PreviewStart start = markup::StartPreview(settings);
    EXPECT_EQ(start.addressChanged, c.changed);
    EXPECT_EQ(start.settings.edtdizhi, c.normalised);
    const std::string form = std::string("action=\"") + c.normalised + "/search.htm?search=y&v=1\"";
    EXPECT_NE(start.searchBoxCode.find(form), std::string::npos);
    EXPECT_NE(markup::FinishPreview(start).find(form), std::string::npos);
  }
}

// Kept https: the address goes into the search box as it stands, so the
// form and every hot-word link keep "https"; nothing asks the window to
// rewrite the field.
TEST(StartPreview, KeepsTheAddressAsItStandsWhenAskedTo) {
  TSearchBoxSettings settings;
  settings.edtdizhi = "https://shop.example.com/https";
  settings.edtreci = "a|b";
  settings.Nbaoliuhttps = true;
  const markup::PreviewStart start = markup::StartPreview(settings);
  EXPECT_FALSE(start.addressChanged);
  EXPECT_EQ(start.settings.edtdizhi, settings.edtdizhi);
  EXPECT_TRUE(start.settings.Nbaoliuhttps);
  const std::string form = "action=\"https://shop.example.com/https/search.htm?search=y&v=1\"";
  EXPECT_NE(start.searchBoxCode.find(form), std::string::npos);
  EXPECT_NE(markup::FinishPreview(start).find(form), std::string::npos);
  for (const char *word : {"a", "b"}) {
    const std::string link = std::string("href=\"https://shop.example.com/https/search.htm?keyword=") + word + "\"";
    EXPECT_NE(start.searchBoxCode.find(link), std::string::npos) << word;
  }
  EXPECT_EQ(start.searchBoxCode.find("http://"), std::string::npos);
}

// The extract-code command uses the address and the height as they stand:
// only the held code carries what the preview made of them.
TEST(ExtractCode, ReadsNeitherTheAddressNorTheHeight) {
  TSearchBoxSettings settings;
  settings.edtdizhi = "https://shop.example.com";
  settings.edtgaodu = "abc";
  const std::string code = markup::ExtractCode(settings, "HELD\r\n");
  EXPECT_NE(code.find("px; height:abcpx;position:relative;"), std::string::npos);
  EXPECT_EQ(code.find("shop.example.com"), std::string::npos);
  EXPECT_EQ(code.substr(code.size() - 18), "HELD\r\n</div></div>");
}

}  // namespace
