#ifndef DESIGN_DESIGN_FILE_H_
#define DESIGN_DESIGN_FILE_H_

#include <stdexcept>
#include <string>
#include <string_view>

#include "markup/settings.h"

namespace design {

// DesignError
//
// A text that is not a proper design file. what() is the complete message:
// the file's name, then the problem.
class DesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ParseDesign()
//
// The settings that a design file describes: a UTF-8 JSON object whose keys
// are field names of TSearchBoxSettings and whose values are strings, and
// the design's switches as booleans: keeping https under "Nbaoliuhttps",
// running the block's scripts in the preview under "Nyunxingjiaoben".
// Fields the object leaves out keep their defaults, a switch stays off; a
// UTF-8 byte-order mark is skipped. Throws DesignError, naming `fileName` and, where there is
// one, the key, for invalid UTF-8, invalid JSON, a top level that is not an
// object, an unknown or repeated key, a field's value that is not a string
// and a switch that is not a boolean.
//
// Example: ParseDesign(R"({"edtgaodu": "40"})", "a.json").edtgaodu == "40",
// ParseDesign(R"({"Nbaoliuhttps": true})", "a.json").Nbaoliuhttps is set.
markup::TSearchBoxSettings ParseDesign(std::string_view text, std::string_view fileName);

// DesignText()
//
// The design file of `settings`: every field, in the window's order, then
// "Nbaoliuhttps": true and "Nyunxingjiaoben": true for the switches that
// are on (never written when off, so a design without them has the bytes it
// always had), as a JSON object indented by two spaces for people to read
// and diff, UTF-8 without a byte-order mark and with non-ASCII characters
// unescaped, ending with a line break. ParseDesign() of it gives `settings` back.
//
// Example: DesignText(TSearchBoxSettings()) starts with
// "{\n  \"edtdizhi\": \"http://".
std::string DesignText(const markup::TSearchBoxSettings &settings);

// Journal, JournalVersion, ParseJournal(), JournalText()
//
// What the window writes while a design is being edited, so that a crash
// loses nothing: the design's fields, its file (empty when it has none, in
// UTF-8), whether it differs from that file and, for a design kept unsaved
// that the window continues, which one it is (a name the window gives, not
// read here). Written as a design file with more keys before the fields:
// "journal" (the number JournalVersion), "path", "modified" (a boolean)
// and, only when it names one, "kept". ParseJournal()
// refuses what ParseDesign() refuses, a text without "journal" and a
// journal of another version, with a DesignError naming `fileName`;
// ParseDesign() refuses a journal (its keys are not fields).
//
// Example: ParseJournal(JournalText(j), "j").path == j.path.
struct Journal {
  markup::TSearchBoxSettings settings;
  std::string path;
  bool modified = true;
  std::string kept;
};
inline constexpr int JournalVersion = 1;
Journal ParseJournal(std::string_view text, std::string_view fileName);
std::string JournalText(const Journal &journal);

// DesignFileExtension
//
// The name extension (without the dot) the designer gives a design file; it
// reads design files under any name.
inline constexpr std::string_view DesignFileExtension = "sbdesign";

}  // namespace design

#endif  // DESIGN_DESIGN_FILE_H_
