// Reads arbitrary bytes as a design file and as a journal. Whatever the
// reader accepts must hold only valid UTF-8 texts and, written back, read as
// the same design (and the same file and state); whatever it refuses must
// be refused with a message that names the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/design_file.h"
#include "fuzz_check.h"
#include "markup/settings.h"

namespace {

void CheckDesign(std::string_view text) {
  markup::TSearchBoxSettings settings;
  try {
    settings = design::ParseDesign(text, "fuzz.sbdesign");
  } catch (const design::DesignError &error) {
    FUZZ_CHECK(std::string_view(error.what()).substr(0, 15) == "fuzz.sbdesign: ");
    return;
  }
  const std::string written = design::DesignText(settings);
  markup::TSearchBoxSettings reread;
  try {
    reread = design::ParseDesign(written, "written");
  } catch (const design::DesignError &) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(reread == settings);
  FUZZ_CHECK(design::DesignText(reread) == written);
}

void CheckJournal(std::string_view text) {
  design::Journal journal;
  try {
    journal = design::ParseJournal(text, "fuzz.journal");
  } catch (const design::DesignError &error) {
    FUZZ_CHECK(std::string_view(error.what()).substr(0, 14) == "fuzz.journal: ");
    return;
  }
  const std::string written = design::JournalText(journal);
  design::Journal reread;
  try {
    reread = design::ParseJournal(written, "written");
  } catch (const design::DesignError &) {
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(reread.settings == journal.settings);
  FUZZ_CHECK(reread.path == journal.path);
  FUZZ_CHECK(reread.modified == journal.modified);
  FUZZ_CHECK(reread.kept == journal.kept);
  FUZZ_CHECK(design::JournalText(reread) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  CheckDesign(text);
  CheckJournal(text);
  return 0;
}
