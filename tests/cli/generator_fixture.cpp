#include "generator_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

std::string DesignJson(const DesignFields &fields) {
  nlohmann::ordered_json design = nlohmann::ordered_json::object();
  for (const auto &[name, text] : fields) design[name] = text;
  return design.dump(2);
}

markup::TSearchBoxSettings SettingsWith(const DesignFields &fields) {
  markup::TSearchBoxSettings settings;
  for (const auto &[name, text] : fields) {
    const markup::SettingsField *field = markup::FindSettingsField(name);
    if (field == nullptr) throw std::invalid_argument("no field " + name);
    settings.*(field->member) = text;
  }
  return settings;
}

void GeneratorTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cli_tests_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir = pattern;
}

void GeneratorTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

std::string GeneratorTest::WriteFile(const std::string &name, std::string_view bytes) const {
  std::ofstream file(dir / name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + name);
  return name;
}

ProgramResult GeneratorTest::Run(const std::vector<std::string> &args, std::string_view input) const {
  return RunProgram(SEARCHBOX_GEN_PATH, args, input, dir.string());
}
