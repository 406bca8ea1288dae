#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generator_fixture.h"
#include "markup/commands.h"
#include "markup/settings.h"

namespace {

using namespace std::string_literals;

// What the preview button stores: the search box code of the normalised
// settings.
std::string ExpectedSearchBox(const markup::TSearchBoxSettings &settings) {
  return markup::StartPreview(settings).searchBoxCode;
}

// What the preview button writes to files.html.
std::string ExpectedPreview(const markup::TSearchBoxSettings &settings) {
  return markup::FinishPreview(markup::StartPreview(settings));
}

// What the extract-code button copies.
std::string ExpectedCombined(const markup::TSearchBoxSettings &settings, std::string_view held = {}) {
  return markup::ExtractCode(settings, held);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

const DesignFields kChangedFields = {
    {"edtdizhi", "https://shop.example.com/https"},
    {"edtguanjianzi", "连衣裙"},
    {"edtreci", "女装|连衣裙 外套"},
    {"cbbxiankuan", "2"},
    {"edtgaodu", " 40"},
    {"mmozidingyi", "<p>a</p>\r\n<p>b</p>\n<p>c</p>\r<p>d</p>"},
};

TEST_F(GeneratorTest, DefaultsGiveWhatTheWindowGives) {
  const markup::TSearchBoxSettings defaults;
  const struct {
    const char *command;
    std::string expected;
  } kCases[] = {
      {"search-box", ExpectedSearchBox(defaults)},
      {"preview", ExpectedPreview(defaults)},
      {"combined", ExpectedCombined(defaults)},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.command);
    const ProgramResult result = Run({c.command});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.expected);
  }
  EXPECT_TRUE(EndsWith(Run({"preview"}).out, "</div></div>\r\n"));
  // Before any preview the positioned box is empty.
  EXPECT_TRUE(EndsWith(Run({"combined"}).out, "px;float:right\"></div></div>"));
}

TEST_F(GeneratorTest, DesignFileChangesTheFields) {
  const std::string design = WriteFile("shop.json", DesignJson(kChangedFields));
  const markup::TSearchBoxSettings settings = SettingsWith(kChangedFields);

  const ProgramResult searchBox = Run({"--settings", design, "search-box"});
  EXPECT_EQ(searchBox.exitCode, 0);
  EXPECT_EQ(searchBox.err, "");
  EXPECT_EQ(searchBox.out, ExpectedSearchBox(settings));
  EXPECT_NE(searchBox.out.find("http://shop.example.com/http/search.htm?keyword=女装\""), std::string::npos);
  EXPECT_EQ(searchBox.out.find("https"), std::string::npos);

  const ProgramResult preview = Run({"--settings", design, "preview"});
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.out, ExpectedPreview(settings));
  EXPECT_NE(preview.out.find("<p>a</p>\r\n<p>b</p>\r\n<p>c</p>\r\n<p>d</p>"), std::string::npos);
  EXPECT_NE(preview.out.find("value=\"连衣裙\""), std::string::npos);

  // The extract-code command reads the current custom code as it stands.
  const ProgramResult combined = Run({"--settings", design, "combined"});
  EXPECT_EQ(combined.exitCode, 0);
  EXPECT_EQ(combined.out, ExpectedCombined(settings));
  EXPECT_NE(combined.out.find("<p>a</p>\r\n<p>b</p>\n<p>c</p>\r<p>d</p>"), std::string::npos);
}

TEST_F(GeneratorTest, DesignFromStandardInputAndWithByteOrderMark) {
  const std::string design = DesignJson(kChangedFields);
  const std::string expected = ExpectedPreview(SettingsWith(kChangedFields));

  const ProgramResult fromStdin = Run({"--settings", "-", "preview"}, design);
  EXPECT_EQ(fromStdin.exitCode, 0);
  EXPECT_EQ(fromStdin.err, "");
  EXPECT_EQ(fromStdin.out, expected);

  const std::string withMark = WriteFile("mark.json", "\xEF\xBB\xBF" + design);
  const ProgramResult fromMarked = Run({"--settings", withMark, "preview"});
  EXPECT_EQ(fromMarked.exitCode, 0);
  EXPECT_EQ(fromMarked.err, "");
  EXPECT_EQ(fromMarked.out, expected);
}

TEST_F(GeneratorTest, DefaultsCommandWritesAStartingDesign) {
  const ProgramResult defaults = Run({"defaults"});
  ASSERT_EQ(defaults.exitCode, 0);
  EXPECT_EQ(defaults.err, "");
  ASSERT_TRUE(EndsWith(defaults.out, "}\n"));
  EXPECT_EQ(defaults.out.rfind("{\n  \"edtdizhi\": \"", 0), 0u);

  const nlohmann::ordered_json design = nlohmann::ordered_json::parse(defaults.out);
  ASSERT_TRUE(design.is_object());
  ASSERT_EQ(design.size(), markup::SettingsFieldCount);
  const markup::TSearchBoxSettings initial;
  auto entry = design.begin();
  for (const markup::SettingsField &field : markup::SettingsFields) {
    EXPECT_EQ(entry.key(), field.name);
    EXPECT_EQ(entry.value(), initial.*field.member) << field.name;
    ++entry;
  }

  const ProgramResult preview = Run({"--settings", "-", "preview"}, defaults.out);
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.err, "");
  EXPECT_EQ(preview.out, ExpectedPreview(initial));
}

// With the design's keep-https switch on, the search box posts to the
// address as it stands: the form and every hot-word link keep "https".
TEST_F(GeneratorTest, KeepsHttpsWhenTheDesignSaysSo) {
  const std::string design = WriteFile("kept.json", R"({
  "edtdizhi": "https://shop.example.com",
  "edtreci": "连衣裙|外套",
  "Nbaoliuhttps": true
})");
  markup::TSearchBoxSettings settings =
      SettingsWith({{"edtdizhi", "https://shop.example.com"}, {"edtreci", "连衣裙|外套"}});
  settings.Nbaoliuhttps = true;

  const ProgramResult searchBox = Run({"--settings", design, "search-box"});
  EXPECT_EQ(searchBox.exitCode, 0);
  EXPECT_EQ(searchBox.err, "");
  EXPECT_EQ(searchBox.out, ExpectedSearchBox(settings));
  EXPECT_NE(searchBox.out.find("action=\"https://shop.example.com/search.htm?search=y&v=1\""), std::string::npos);
  EXPECT_NE(searchBox.out.find("href=\"https://shop.example.com/search.htm?keyword=外套\""), std::string::npos);
  EXPECT_EQ(searchBox.out.find("http://"), std::string::npos);

  const ProgramResult preview = Run({"--settings", design, "preview"});
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.out, ExpectedPreview(settings));

  // Off, or left out, the address is rewritten as before.
  const ProgramResult off = Run({"--settings", "-", "search-box"},
                                R"({"edtdizhi": "https://shop.example.com", "Nbaoliuhttps": false})");
  EXPECT_EQ(off.exitCode, 0);
  EXPECT_EQ(off.out, ExpectedSearchBox(SettingsWith({{"edtdizhi", "https://shop.example.com"}})));
  EXPECT_NE(off.out.find("action=\"http://shop.example.com/"), std::string::npos);

  const ProgramResult text = Run({"--settings", "-", "search-box"}, R"({"Nbaoliuhttps": "yes"})");
  EXPECT_EQ(text.exitCode, 2);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, "searchbox-gen: standard input: field \"Nbaoliuhttps\" must be a boolean, not a string\n");
}

// The switch that lets the window's pane run the block's scripts is read,
// and changes no byte of any command's output.
TEST_F(GeneratorTest, NoOutputDependsOnRunningScripts) {
  const std::string block = R"("mmozidingyi": "<img src=\"http://a.example/b.png\"><script>alert(1)</script>")";
  const std::string off = WriteFile("off.json", "{" + block + "}");
  const std::string on = WriteFile("on.json", "{" + block + R"(, "Nyunxingjiaoben": true})");
  const std::string held = WriteFile("held.html", "<form>held</form>");
  std::vector<std::vector<std::string>> commands = {{"search-box"}, {"preview"}, {"combined", "--held", held}};
#ifdef SEARCHBOX_HAVE_CHECK
  commands.push_back({"check"});
#endif
  for (const std::vector<std::string> &command : commands) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> withOff = {"--settings", off};
    std::vector<std::string> withOn = {"--settings", on};
    withOff.insert(withOff.end(), command.begin(), command.end());
    withOn.insert(withOn.end(), command.begin(), command.end());
    const ProgramResult a = Run(withOff);
    const ProgramResult b = Run(withOn);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(b.exitCode, a.exitCode);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(b.err, a.err);
  }
}

TEST_F(GeneratorTest, HeldCodeGoesIntoCombinedAsRawBytes) {
  const std::string held = "<form>held</form>\r\nrow two\nrow three\r\0\xff end\r\n"s;
  const DesignFields fields = {{"edtgaodu", "50"}, {"edtyoubianju", "12"}};
  const std::string design = WriteFile("shop.json", DesignJson(fields));
  const std::string expected = ExpectedCombined(SettingsWith(fields), held);

  const ProgramResult fromFile = Run({"--settings", design, "--held", WriteFile("box.html", held), "combined"});
  EXPECT_EQ(fromFile.exitCode, 0);
  EXPECT_EQ(fromFile.err, "");
  EXPECT_EQ(fromFile.out, expected);
  EXPECT_TRUE(EndsWith(fromFile.out, held + "</div></div>"));

  const ProgramResult fromStdin = Run({"--settings", design, "--held", "-", "combined"}, held);
  EXPECT_EQ(fromStdin.exitCode, 0);
  EXPECT_EQ(fromStdin.out, expected);
}

TEST_F(GeneratorTest, LargeDesignFile) {
  std::string custom;
  while (custom.size() < 24u << 20) custom += "<p>一行 of custom code</p>\r\n";
  const DesignFields fields = {{"mmozidingyi", custom}};
  const std::string design = WriteFile("large.json", DesignJson(fields));

  const ProgramResult combined = Run({"--settings", design, "combined"});
  EXPECT_EQ(combined.exitCode, 0);
  EXPECT_EQ(combined.err, "");
  EXPECT_TRUE(combined.out == ExpectedCombined(SettingsWith(fields))) << "output of "
                                                                      << combined.out.size() << " bytes differs";
}

TEST_F(GeneratorTest, NumberFieldThatIsNotAnIntegerFails) {
  const struct {
    const char *name;
    DesignFields fields;
  } kDesigns[] = {
      {"right margin", {{"edtyoubianju", "abc"}}},
      {"first of two in reading order", {{"edtanniukuan", "12px"}, {"edtwenbenkuan", "abc"}}},
  };
  for (const auto &d : kDesigns) {
    const std::string design = WriteFile("bad.json", DesignJson(d.fields));
    for (const char *command : {"search-box", "preview", "combined"}) {
      SCOPED_TRACE(std::string(d.name) + ", " + command);
      const ProgramResult result = Run({"--settings", design, command});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "'abc' is not a valid integer value\n");
    }
  }
}

// The message quotes the field's text byte for byte, on every system: a NUL
// byte stays, and a line break stays a bare line feed.
TEST_F(GeneratorTest, FailureMessageKeepsTheBytesOfTheField) {
  const struct {
    const char *name;
    std::string text;
  } kCases[] = {
      {"NUL byte", "a\0b"s},
      {"line feeds", "a\nb\n"},
      {"CR LF", "a\r\nb"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string design = WriteFile("bad_field.json", DesignJson({{"edtyoubianju", c.text}}));
    const ProgramResult result = Run({"--settings", design, "combined"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "'" + c.text + "' is not a valid integer value\n");
  }
}

// Names that no one legacy code page holds: Chinese, Latin letters outside
// the Chinese code page, an emoji (a surrogate pair in UTF-16).
TEST_F(GeneratorTest, FileNamesInAnyScript) {
  const std::string kNames[] = {"设计😀", "Ñandú_straße", "😀"};
  const markup::TSearchBoxSettings settings = SettingsWith(kChangedFields);
  const std::string held = "<form>热搜</form>\r\n";
  for (const std::string &program : Generators()) {
    for (const std::string &name : kNames) {
      SCOPED_TRACE(program + ", " + name);
      const std::string design = WriteFile(name + ".json", DesignJson(kChangedFields));
      const std::string box = WriteFile(name + ".html", held);

      const ProgramResult preview = Run({"--settings", design, "preview"}, {}, program);
      EXPECT_EQ(preview.exitCode, 0);
      EXPECT_EQ(preview.err, "");
      EXPECT_EQ(preview.out, ExpectedPreview(settings));

      const ProgramResult combined = Run({"--settings", design, "--held", box, "combined"}, {}, program);
      EXPECT_EQ(combined.exitCode, 0);
      EXPECT_EQ(combined.err, "");
      EXPECT_EQ(combined.out, ExpectedCombined(settings, held));

      for (const char *option : {"--settings", "--held"}) {
        const std::string missing = "缺少" + name + ".json";
        const ProgramResult absent = Run({option, missing, "combined"}, {}, program);
        EXPECT_EQ(absent.exitCode, 2);
        EXPECT_EQ(absent.out, "");
        EXPECT_EQ(absent.err, "searchbox-gen: cannot open " + missing + ": " + std::strerror(ENOENT) + "\n");
      }
    }
  }
}

// The box height is read as a number only while the preview page is built.
TEST_F(GeneratorTest, HeightThatIsNotAnIntegerFailsOnlyThePreview) {
  const DesignFields fields = {{"edtgaodu", "abc"}};
  const markup::TSearchBoxSettings settings = SettingsWith(fields);
  const std::string design = WriteFile("shop.json", DesignJson(fields));

  const ProgramResult searchBox = Run({"--settings", design, "search-box"});
  EXPECT_EQ(searchBox.exitCode, 0);
  EXPECT_EQ(searchBox.out, ExpectedSearchBox(settings));
  EXPECT_NE(searchBox.out.find("<form style=\"height:abcpx;\""), std::string::npos);

  const ProgramResult combined = Run({"--settings", design, "combined"});
  EXPECT_EQ(combined.exitCode, 0);
  EXPECT_EQ(combined.out, ExpectedCombined(settings));
  EXPECT_NE(combined.out.find("px; height:abcpx;position:relative;"), std::string::npos);

  const ProgramResult preview = Run({"--settings", design, "preview"});
  EXPECT_EQ(preview.exitCode, 1);
  EXPECT_EQ(preview.out, "");
  EXPECT_EQ(preview.err, "'abc' is not a valid integer value\n");
}

TEST_F(GeneratorTest, HelpExplainsTheCommands) {
  for (const char *option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const ProgramResult result = Run({option});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    for (const char *word : {"usage: searchbox-gen", "search-box", "preview", "combined", "defaults", "check",
                             "--settings FILE", "--held FILE", "--format FORMAT", "Nbaoliuhttps", "Nyunxingjiaoben",
                             "Exit status"}) {
      EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
  }
}

// The help and the README describe every design file key with the one
// meaning the table of fields gives it.
TEST_F(GeneratorTest, HelpAndReadmeExplainEveryDesignKey) {
  const ProgramResult help = Run({"--help"});
  std::string helpWords;  // the help with its wrapping undone
  for (std::size_t at = 0; at < help.out.size(); ++at) {
    if (help.out[at] == '\n' || help.out[at] == ' ') {
      if (!helpWords.empty() && helpWords.back() != ' ') helpWords += ' ';
    } else {
      helpWords += help.out[at];
    }
  }
  std::ifstream readmeFile(SEARCHBOX_README_PATH, std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(readmeFile), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(readme.empty());
  for (const markup::SettingsField &field : markup::SettingsFields) {
    SCOPED_TRACE(field.name);
    EXPECT_NE(helpWords.find(std::string(field.name) + " " + std::string(field.meaning)), std::string::npos);
    std::string row = "| `" + std::string(field.name) + "` | ";
    for (char c : field.meaning) row += c == '|' ? std::string("\\|") : std::string(1, c);
    EXPECT_NE(readme.find(row + " |\n"), std::string::npos) << row;
  }
  for (const char *key : {"Nbaoliuhttps", "Nyunxingjiaoben"}) {
    EXPECT_NE(readme.find("| `" + std::string(key) + "` | "), std::string::npos) << key;
  }
}

TEST_F(GeneratorTest, FailedWriteToStandardOutput) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const ProgramResult result = RunProgram(TestedGenerator, {"preview"}, {}, dir.path().u8string(), "/dev/full");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("cannot write to standard output"), std::string::npos) << result.err;
}

}  // namespace
