#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generator_fixture.h"

#include "check/check.h"
#include "design/design_file.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A block as a slicing tool writes it, pasted with the map's name changed
// and the image still in the tool's folder: two errors, a note, and the
// default address's insecure form.
const DesignFields kSlicedBanner = {
    {"mmozidingyi",
     "<img src=\"images/slice_01.jpg\" width=\"950\" height=\"150\" usemap=\"#Map\" border=\"0\">\r\n"
     "<map name=\"Map2\">\r\n"
     "  <area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/c1.htm\">\r\n"
     "</map>\r\n"},
};

// The compiler convention, from the problems the check library finds.
std::string ExpectedText(const std::vector<check::Problem> &problems) {
  std::string text;
  for (const check::Problem &p : problems) {
    text += std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + std::string(check::SeverityName(p.severity)) +
            ": " + p.message + " [" + p.code + "]\n";
  }
  return text;
}

TEST_F(GeneratorTest, CheckPrintsEachProblemInTheCompilerConvention) {
  const std::string design = WriteFile("sliced.json", DesignJson(kSlicedBanner));
  const std::vector<check::Problem> problems = check::CheckDesign(SettingsWith(kSlicedBanner));
  ASSERT_EQ(problems.size(), 4u);

  const ProgramResult result = Run({"--settings", design, "check"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ExpectedText(problems));
  // The seller's two errors first, in the block's order.
  EXPECT_EQ(result.out.rfind("1:11: error: ", 0), 0u) << result.out;
  EXPECT_TRUE(Contains(result.out, " [local-file]\n1:65: error: ")) << result.out;
  EXPECT_TRUE(Contains(result.out, " [map-missing]\n2:1: note: ")) << result.out;

  const ProgramResult text = Run({"--settings", design, "--format", "text", "check"});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_EQ(text.out, result.out);
}

TEST_F(GeneratorTest, CheckGivesTheSameProblemsAsJson) {
  const std::string design = WriteFile("sliced.json", DesignJson(kSlicedBanner));
  const std::vector<check::Problem> problems = check::CheckDesign(SettingsWith(kSlicedBanner));

  const ProgramResult result = Run({"check", "--format", "json", "--settings", design});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  const nlohmann::ordered_json list = nlohmann::ordered_json::parse(result.out);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), problems.size());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::ordered_json expected = {{"line", problems[i].line},
                                             {"column", problems[i].column},
                                             {"severity", check::SeverityName(problems[i].severity)},
                                             {"code", problems[i].code},
                                             {"message", problems[i].message}};
    EXPECT_EQ(list[i], expected);
  }
}

// Exit 0 unless an error is found; warnings and notes alone do not fail.
TEST_F(GeneratorTest, CheckExitsWithOneOnlyForErrors) {
  const struct {
    const char *name;
    std::string design;  // standard input; empty: no --settings
    int exitCode;
    std::size_t lines;
  } kCases[] = {
      {"the defaults: the insecure form, a warning", "", 0, 1},
      {"secure and clean", R"({"edtdizhi": "https://shop.example.com", "Nbaoliuhttps": true})", 0, 0},
      {"a note only",
       R"({"edtdizhi": "https://a.com", "Nbaoliuhttps": true, "mmozidingyi": "<map name=\"m\"></map>"})", 0, 1},
      {"a number field with its unit", R"({"edtgaodu": "36px"})", 1, 2},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    for (const char *format : {"text", "json"}) {
      std::vector<std::string> args = {"check", "--format", format};
      if (!c.design.empty()) args.insert(args.end(), {"--settings", "-"});
      const ProgramResult result = Run(args, c.design);
      EXPECT_EQ(result.exitCode, c.exitCode) << format;
      EXPECT_EQ(result.err, "");
      if (std::string(format) == "json") {
        EXPECT_EQ(nlohmann::json::parse(result.out).size(), c.lines);
      } else {
        EXPECT_EQ(static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')), c.lines);
      }
    }
  }
}

TEST_F(GeneratorTest, CheckRefusesAnUnusableDesign) {
  const ProgramResult missing = Run({"--settings", "absent.json", "check"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(Contains(missing.err, "absent.json")) << missing.err;

  const ProgramResult number = Run({"--settings", "-", "check", "--format", "json"}, R"({"edtgaodu": 36})");
  EXPECT_EQ(number.exitCode, 2);
  EXPECT_EQ(number.out, "");
  EXPECT_TRUE(Contains(number.err, "field \"edtgaodu\" must be a string")) << number.err;
}

// --fix writes the design mended, every other byte of each field as it
// was, and exits as a check of the mended design does.
TEST_F(GeneratorTest, CheckFixWritesTheMendedDesign) {
  const std::string area = "<area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/\">";
  const DesignFields broken = {
      {"edtdizhi", "http://shop.example.com"},
      {"edtgaodu", "36px"},
      {"mmozidingyi", "<img src=\"http://img.example.com/a.jpg\" usemap=\"#Map\">\r\n<map name=\"Map1\">" + area +
                          "</map>\r\n<img src=\"images/b.jpg\">\r\n"},
  };
  const std::string design = WriteFile("broken.json", DesignJson(broken));
  DesignFields mended = {
      {"edtdizhi", "https://shop.example.com"},
      {"edtgaodu", "36"},
      {"mmozidingyi", "<img src=\"https://img.example.com/a.jpg\" usemap=\"#Map1\">\r\n<map name=\"Map1\">" + area +
                          "</map>\r\n<img src=\"images/b.jpg\">\r\n"},
  };
  markup::TSearchBoxSettings expected = SettingsWith(mended);
  expected.Nbaoliuhttps = true;

  const ProgramResult all = Run({"--settings", design, "check", "--fix", "map-missing,insecure-image,insecure-form,bad-number"});
  EXPECT_EQ(all.err, "");
  // The local image is left: an error still.
  EXPECT_EQ(all.exitCode, 1);
  EXPECT_EQ(all.out, design::DesignText(expected));

  // Only the codes asked; the mended design checked again has no error.
  const ProgramResult numbers = Run({"--fix", "bad-number", "check", "--settings", "-"}, R"({"edtgaodu": "36px"})");
  EXPECT_EQ(numbers.exitCode, 0);
  EXPECT_EQ(design::ParseDesign(numbers.out, "output").edtgaodu, "36");
  EXPECT_EQ(design::ParseDesign(numbers.out, "output").mmozidingyi, markup::TSearchBoxSettings().mmozidingyi);
}

TEST_F(GeneratorTest, CheckFixRefusesWhatItCannotMend) {
  const struct {
    std::vector<std::string> args;
    const char *message;
  } kCases[] = {
      {{"check", "--fix", "local-file"}, "local-file cannot be fixed here"},
      {{"check", "--fix", "map-missing,unclosed-element"}, "\"unclosed-element\" is no code --fix mends"},
      {{"check", "--fix"}, "option --fix needs a list of codes"},
      {{"preview", "--fix", "bad-number"}, "--fix is used only by the check command"},
      {{"check", "--fix", "bad-number", "--format", "json"}, "--fix writes a design file"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.message);
    const ProgramResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
  }
}

// The README's table names every code with its severity.
TEST_F(GeneratorTest, ReadmeListsEveryCheckCode) {
  std::ifstream readmeFile(SEARCHBOX_README_PATH, std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(readmeFile), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(readme.empty());
  for (const check::Code &code : check::Codes) {
    const std::string row = "\n| `" + std::string(code.name) + "` | " + std::string(check::SeverityName(code.severity)) + " | ";
    EXPECT_TRUE(Contains(readme, row)) << row;
  }
}

}  // namespace
