#ifndef DESIGN_DESIGN_DOCUMENT_H_
#define DESIGN_DESIGN_DOCUMENT_H_

#include <optional>
#include <string>
#include <string_view>

#include "markup/settings.h"

namespace design {

// UntitledName
//
// What a design is called before it has a file.
inline constexpr std::string_view UntitledName = "未命名";

// DesignDocument
//
// The design being edited: its settings, its file (a UTF-8 path, empty
// before the first save), the settings that file holds (the defaults for a
// design without one), and whether it is modified. The window's undo history
// decides "modified" (it is clean at the saved step), so the flag is set
// from outside; the document keeps the rules that follow from the four.
//
// Example: after open("a/shop.sbdesign", s) and a change of one field,
// displayName() == "shop.sbdesign" and, once setModified(true), the window
// must ask before closing.
class DesignDocument {
 public:
  const markup::TSearchBoxSettings &settings() const { return current; }
  const std::string &path() const { return filePath; }
  bool hasFile() const { return !filePath.empty(); }
  bool modified() const { return isModified; }

  // The file's name, or UntitledName.
  std::string displayName() const;

  // One field or every field as the user left them.
  void setField(std::string markup::TSearchBoxSettings::*member, std::string text);
  void setSettings(markup::TSearchBoxSettings settings) { current = std::move(settings); }
  void setModified(bool modified) { isModified = modified; }

  // The defaults, without a file, unmodified.
  void startNew();
  // `settings` read from `path`, unmodified.
  void open(std::string path, markup::TSearchBoxSettings settings);
  // The current settings were written to `path`, which is now the design's.
  void saved(std::string path);
  // A design brought back after the program ended without saving it: its
  // settings as they were, its file (or none), modified.
  void recover(std::string path, markup::TSearchBoxSettings settings);

  // Whether closing the design or replacing it by another must first ask
  // to save it: it is modified and differs from its file (or, without a
  // file, from the defaults), so something would be lost.
  bool needsQuestion() const;

  // Whether the design is kept when the window closes, to be offered at the
  // next start: it never had a file and differs from the defaults.
  bool keptAtClose() const;

 private:
  markup::TSearchBoxSettings current;
  // What the file holds, the defaults without one; unknown after a recovery.
  std::optional<markup::TSearchBoxSettings> onDisk = markup::TSearchBoxSettings();
  std::string filePath;
  bool isModified = false;
};

}  // namespace design

#endif  // DESIGN_DESIGN_DOCUMENT_H_
