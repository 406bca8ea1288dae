#include <filesystem>
#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Every input problem stops the run before anything reaches standard output.
TEST_F(GeneratorTest, UnusableInputIsRefused) {
  const std::filesystem::path directory = "folder.json";
  const struct {
    const char *name;
    const char *design;  // written to design.json; nullptr: no such file is written
    std::vector<std::string> args;
    std::vector<std::string> mentions;
  } kCases[] = {
      {"unknown key", R"({"edtgaodu": "40", "edtgaodou": "41"})", {}, {"unknown field", "\"edtgaodou\""}},
      {"number value", R"({"edtgaodu": 40})", {}, {"\"edtgaodu\"", "must be a string", "number"}},
      {"null value", R"({"edtreci": null})", {}, {"\"edtreci\"", "must be a string", "null"}},
      {"boolean value", R"({"edtreci": true})", {}, {"\"edtreci\"", "must be a string", "boolean"}},
      {"object value", R"({"mmozidingyi": {"text": "<p>"}})", {}, {"\"mmozidingyi\"", "must be a string", "object"}},
      {"array value", R"({"edtreci": ["a", "b"]})", {}, {"\"edtreci\"", "must be a string", "array"}},
      {"array at top", R"(["edtgaodu", "40"])", {}, {"must be a JSON object", "array"}},
      {"string at top", R"("edtgaodu")", {}, {"must be a JSON object", "string"}},
      {"empty file", "", {}, {"invalid JSON"}},
      {"trailing comma", "{\n  \"edtgaodu\": \"40\",\n}", {}, {"invalid JSON", "line 3"}},
      {"two objects", R"({} {})", {}, {"invalid JSON"}},
      {"comment", "{} // design", {}, {"invalid JSON"}},
      {"duplicate key", R"({"edtgaodu": "40", "edtreci": "a", "edtgaodu": "41"})", {}, {"\"edtgaodu\"", "twice"}},
      {"invalid UTF-8 in a value", "{\n\"edtreci\": \"a\xC3(\"}", {}, {"invalid UTF-8", "line 2"}},
      {"UTF-8 surrogate", "{\"edtreci\": \"\xED\xA0\x80\"}", {}, {"invalid UTF-8"}},
      {"Latin-1 key", "{\"edtr\xE9\": \"a\"}", {}, {"invalid UTF-8"}},
      {"missing design", nullptr, {"--settings", "absent.json", "preview"}, {"absent.json", "cannot open"}},
      {"directory as design", nullptr, {"--settings", directory.string(), "preview"}, {"folder.json", "directory"}},
      {"missing held code", nullptr, {"--held", "absent.html", "combined"}, {"absent.html", "cannot open"}},
  };
  std::filesystem::create_directory(dir.path() / directory);
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (c.design != nullptr) args = {"--settings", WriteFile("design.json", c.design), "search-box"};
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("searchbox-gen: ", 0), 0u) << result.err;
    if (c.design != nullptr) {
      EXPECT_TRUE(Contains(result.err, "design.json: ")) << result.err;
    }
    for (const std::string &mention : c.mentions) EXPECT_TRUE(Contains(result.err, mention)) << result.err;
  }
}

TEST_F(GeneratorTest, InputProblemOnStandardInputIsNamed) {
  const ProgramResult result = Run({"--settings", "-", "preview"}, R"({"edtgaodu": 40})");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(Contains(result.err, "standard input: field \"edtgaodu\" must be a string")) << result.err;
}

TEST_F(GeneratorTest, UsageErrorsShowTheUsage) {
  const struct {
    const char *name;
    std::vector<std::string> args;
    const char *mention;
  } kCases[] = {
      {"no command", {}, "no command"},
      {"only options", {"--settings", "-"}, "no command"},
      {"unknown command", {"preveiw"}, "unknown command \"preveiw\""},
      {"two commands", {"preview", "combined"}, "\"combined\""},
      {"unknown option", {"--setting", "shop.json", "preview"}, "unknown option \"--setting\""},
      {"settings without file", {"preview", "--settings"}, "--settings needs a file name"},
      {"held without file", {"combined", "--held"}, "--held needs a file name"},
      {"settings twice", {"--settings", "a.json", "--settings", "b.json", "preview"}, "--settings given twice"},
      {"held with another command", {"--held", "box.html", "preview"}, "--held is used only by the combined"},
      {"settings with defaults", {"--settings", "a.json", "defaults"}, "defaults command takes no --settings"},
      {"both from standard input", {"--settings", "-", "--held", "-", "combined"}, "both read standard input"},
      {"empty command", {""}, "unknown command \"\""},
      {"blanks, quotes and backslashes", {R"(a "b\" c\)"}, R"(unknown command "a "b\" c\")"},
      {"format without a value", {"check", "--format"}, "--format needs a format"},
      {"format twice", {"--format", "json", "--format", "text", "check"}, "--format given twice"},
      {"unknown format", {"--format", "xml", "check"}, "unknown format \"xml\": the formats are text and json"},
      {"format with another command", {"--format", "json", "preview"}, "--format is used only by the check command"},
      {"held with check", {"--held", "box.html", "check"}, "--held is used only by the combined"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(result.err, c.mention)) << result.err;
    EXPECT_TRUE(Contains(result.err, "usage: searchbox-gen [--settings FILE] [--held FILE] [--format FORMAT] [--fix CODES] COMMAND\n"))
        << result.err;
  }
}

}  // namespace
