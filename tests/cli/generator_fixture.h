#ifndef TESTS_CLI_GENERATOR_FIXTURE_H_
#define TESTS_CLI_GENERATOR_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "markup/settings.h"
#include "run_program.h"
#include "temporary_directory.h"

// A design as field name and text, in the order it is written to the file.
using DesignFields = std::vector<std::pair<std::string, std::string>>;

// The design file text of `fields`.
std::string DesignJson(const DesignFields &fields);

// The default settings with `fields` set.
markup::TSearchBoxSettings SettingsWith(const DesignFields &fields);

// The generator the tests run. On Windows it is a build without the
// application manifest, so that it meets the legacy code page of the run.
inline const std::string TestedGenerator = SEARCHBOX_GEN_PATH;

// Every build of the generator: on Windows also the shipped one, whose
// manifest asks for the UTF-8 code page.
std::vector<std::string> Generators();

// GeneratorTest
//
// Runs searchbox-gen in a fresh temporary directory, which it removes after
// the test.
class GeneratorTest : public ::testing::Test {
 protected:
  // Writes `bytes` to `name` (UTF-8) in the temporary directory and returns
  // `name`.
  std::string WriteFile(const std::string &name, std::string_view bytes) const;

  ProgramResult Run(const std::vector<std::string> &args, std::string_view input = {},
                    const std::string &program = TestedGenerator) const;

  TemporaryDirectory dir;
};

#endif  // TESTS_CLI_GENERATOR_FIXTURE_H_
