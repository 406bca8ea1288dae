#ifndef TESTS_CLI_GENERATOR_FIXTURE_H_
#define TESTS_CLI_GENERATOR_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "markup/settings.h"
#include "run_program.h"

// A design as field name and text, in the order it is written to the file.
using DesignFields = std::vector<std::pair<std::string, std::string>>;

// The design file text of `fields`.
std::string DesignJson(const DesignFields &fields);

// The default settings with `fields` set.
markup::TSearchBoxSettings SettingsWith(const DesignFields &fields);

// GeneratorTest
//
// Runs searchbox-gen in a fresh temporary directory, which it removes after
// the test.
class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `bytes` to `name` in the temporary directory and returns `name`.
  std::string WriteFile(const std::string &name, std::string_view bytes) const;

  ProgramResult Run(const std::vector<std::string> &args, std::string_view input = {}) const;

  std::filesystem::path dir;
};

#endif  // TESTS_CLI_GENERATOR_FIXTURE_H_
