#ifndef DESIGNER_PREVIEW_FILE_H_
#define DESIGNER_PREVIEW_FILE_H_

#include <QString>

#include <string_view>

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
