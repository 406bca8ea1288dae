#include "generator_fixture.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "file_bytes.h"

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

std::vector<std::string> Generators() {
#ifdef SEARCHBOX_SHIPPED_GEN_PATH
  return {TestedGenerator, SEARCHBOX_SHIPPED_GEN_PATH};
#else
  return {TestedGenerator};
#endif
}

std::string GeneratorTest::WriteFile(const std::string &name, std::string_view bytes) const {
  WriteBytes(dir.file(name), bytes);
  return name;
}

ProgramResult GeneratorTest::Run(const std::vector<std::string> &args, std::string_view input,
                                 const std::string &program) const {
  return RunProgram(program, args, input, dir.path().u8string());
}
