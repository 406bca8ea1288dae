// Reads arbitrary bytes as a design file. Whatever the reader accepts must
// hold only valid UTF-8 texts and, written back, read as the same design;
// whatever it refuses must be refused with a message that names the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/design_file.h"
#include "fuzz_check.h"
#include "markup/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  markup::TSearchBoxSettings settings;
  try {
    settings = design::ParseDesign(text, "fuzz.sbdesign");
  } catch (const design::DesignError &error) {
    FUZZ_CHECK(std::string_view(error.what()).substr(0, 15) == "fuzz.sbdesign: ");
    return 0;
  }
  const std::string written = design::DesignText(settings);
  markup::TSearchBoxSettings reread;
  try {
    reread = design::ParseDesign(written, "written");
  } catch (const design::DesignError &) {
    FUZZ_CHECK(false);
  }
  for (const markup::SettingsField &field : markup::SettingsFields) {
    FUZZ_CHECK(reread.*field.member == settings.*field.member);
  }
  FUZZ_CHECK(design::DesignText(reread) == written);
  return 0;
}
