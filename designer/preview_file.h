#ifndef DESIGNER_PREVIEW_FILE_H_
#define DESIGNER_PREVIEW_FILE_H_

#include <QString>
#include <QUrl>

#include <string_view>

// PreviewFile
//
// The preview file "files.html" in the current directory of the moment it is
// written. Remembers whether this run created or rewrote it, also when
// writing then failed, and removes only such a file of its own: a file the
// user already had, and that no preview replaced, stays.
class PreviewFile {
 public:
  // Replaces the file with `bytes`; throws as WritePreviewFile() does.
  void write(std::string_view bytes);

  // The file written last, as a file address.
  QUrl url() const { return QUrl::fromLocalFile(writtenPath); }

  // Deletes the file if this run wrote it; the outcome is not reported.
  void removeOwn();

 private:
  QString writtenPath;
  QString ownPath;
};

// WritePreviewFile()
//
// Replaces the file at `path` with `bytes`, exactly: created, or emptied and
// rewritten. `created` is set as soon as the file has been created or
// emptied, so the caller knows the file is its own even when writing then
// fails. Throws std::runtime_error with the message
// "Cannot create file \"<path>\". <system error text>" when the file cannot
// be opened that way, and "Stream write error" when not every byte could be
// written.
void WritePreviewFile(const QString &path, std::string_view bytes, bool &created);

// SystemErrorText()
//
// The system's description of an errno value without trailing blanks, line
// breaks or periods.
//
// Example: SystemErrorText(EISDIR) == "Is a directory" on glibc.
QString SystemErrorText(int errorNumber);

#endif  // DESIGNER_PREVIEW_FILE_H_
