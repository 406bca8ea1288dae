#include "design/design_document.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using design::DesignDocument;
using markup::TSearchBoxSettings;

TSearchBoxSettings WithHotWords(const std::string &hotWords) {
  TSearchBoxSettings settings;
  settings.edtreci = hotWords;
  return settings;
}

// Each case brings a document through the steps a user takes, then reads
// its rules. `modified` is what the undo history says at the end.
struct Case {
  const char *name;
  std::function<void(DesignDocument &)> steps;
  bool modified;
  bool needsQuestion;
  bool keptAtClose;
  std::string displayName;
  std::string path;
};

const Case kCases[] = {
    {"new design untouched", [](DesignDocument &d) { d.startNew(); }, false, false, false, "未命名", ""},
    {"new design changed",
     [](DesignDocument &d) { d.setField(&TSearchBoxSettings::edtreci, "a|b"); }, true, true, true,
     "未命名", ""},
    {"new design changed back to the defaults by hand",
     [](DesignDocument &d) {
       d.setField(&TSearchBoxSettings::edtreci, "a|b");
       d.setField(&TSearchBoxSettings::edtreci, TSearchBoxSettings().edtreci);
     },
     true, false, false, "未命名", ""},
    {"opened design untouched",
     [](DesignDocument &d) { d.open("/home/s/店铺.sbdesign", WithHotWords("x")); }, false, false, false,
     "店铺.sbdesign", "/home/s/店铺.sbdesign"},
    {"opened design changed",
     [](DesignDocument &d) {
       d.open("/home/s/shop.sbdesign", WithHotWords("x"));
       d.setField(&TSearchBoxSettings::edtgaodu, "40");
     },
     true, true, false, "shop.sbdesign", "/home/s/shop.sbdesign"},
    {"opened design holding the defaults, changed",
     [](DesignDocument &d) {
       d.open("/home/s/plain.sbdesign", TSearchBoxSettings());
       d.setField(&TSearchBoxSettings::edtgaodu, "40");
     },
     true, true, false, "plain.sbdesign", "/home/s/plain.sbdesign"},
    {"opened design changed and typed back as it was",
     [](DesignDocument &d) {
       d.open("/home/s/shop.sbdesign", WithHotWords("x"));
       d.setField(&TSearchBoxSettings::edtreci, "xy");
       d.setField(&TSearchBoxSettings::edtreci, "x");
     },
     true, false, false, "shop.sbdesign", "/home/s/shop.sbdesign"},
    {"new design saved",
     [](DesignDocument &d) {
       d.setField(&TSearchBoxSettings::edtreci, "a|b");
       d.saved("/tmp/a.sbdesign");
     },
     false, false, false, "a.sbdesign", "/tmp/a.sbdesign"},
    {"saved, then changed",
     [](DesignDocument &d) {
       d.setField(&TSearchBoxSettings::edtreci, "a|b");
       d.saved("/tmp/a.sbdesign");
       d.setField(&TSearchBoxSettings::edtreci, "a|b|c");
     },
     true, true, false, "a.sbdesign", "/tmp/a.sbdesign"},
    {"changed design replaced by a new one",
     [](DesignDocument &d) {
       d.open("/tmp/a.sbdesign", WithHotWords("x"));
       d.setField(&TSearchBoxSettings::edtreci, "y");
       d.startNew();
     },
     false, false, false, "未命名", ""},
    {"recovered design without a file",
     [](DesignDocument &d) { d.recover("", WithHotWords("x")); }, true, true, true, "未命名", ""},
    {"recovered design with a file, equal to the defaults",
     [](DesignDocument &d) { d.recover("/tmp/b.sbdesign", TSearchBoxSettings()); }, true, true, false,
     "b.sbdesign", "/tmp/b.sbdesign"},
    {"recovered design, then saved",
     [](DesignDocument &d) {
       d.recover("/tmp/b.sbdesign", WithHotWords("x"));
       d.saved("/tmp/b.sbdesign");
     },
     false, false, false, "b.sbdesign", "/tmp/b.sbdesign"},
    {"file name without a folder", [](DesignDocument &d) { d.open("shop.sbdesign", WithHotWords("x")); },
     false, false, false, "shop.sbdesign", "shop.sbdesign"},
};

TEST(DesignDocument, RulesFollowTheUsersSteps) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    DesignDocument document;
    c.steps(document);
    // What the undo history would say: the steps above leave the document
    // as the document's own lifecycle calls do; the case sets the rest.
    if (c.modified) {
      document.setModified(true);
    }
    EXPECT_EQ(document.modified(), c.modified);
    EXPECT_EQ(document.needsQuestion(), c.needsQuestion);
    EXPECT_EQ(document.keptAtClose(), c.keptAtClose);
    EXPECT_EQ(document.displayName(), c.displayName);
    EXPECT_EQ(document.path(), c.path);
    EXPECT_EQ(document.hasFile(), !c.path.empty());
  }
}

TEST(DesignDocument, SavingKeepsTheSettingsAndMakesThemTheFilesContent) {
  DesignDocument document;
  document.setField(&TSearchBoxSettings::mmozidingyi, "<p>a</p>\r\n");
  document.setModified(true);
  document.saved("/tmp/c.sbdesign");
  EXPECT_EQ(document.settings().mmozidingyi, "<p>a</p>\r\n");
  EXPECT_FALSE(document.modified());
  // Unmodified by the history, a later edit that is undone asks nothing.
  document.setField(&TSearchBoxSettings::mmozidingyi, "<p>b</p>\r\n");
  document.setField(&TSearchBoxSettings::mmozidingyi, "<p>a</p>\r\n");
  document.setModified(true);
  EXPECT_FALSE(document.needsQuestion());
}

}  // namespace
