#ifndef DESIGNER_PREVIEW_FILE_H_
#define DESIGNER_PREVIEW_FILE_H_

#include <QString>

#include <string_view>

// PreviewFile
//
// The preview file "files.html" in the current directory of the moment it is
// written. Remembers whether this run created or rewrote it, also when
// writing then failed, and removes only such a file of its own: a file the
// user already had, and that no preview replaced, stays.
class PreviewFile {
 public:
  // Replaces the file with `bytes`; throws as portable::WritePreviewFile()
  // does.
  void write(std::string_view bytes);

  // Deletes the file if this run wrote it; the outcome is not reported.
  void removeOwn();

 private:
  QString ownPath;
};

#endif  // DESIGNER_PREVIEW_FILE_H_
