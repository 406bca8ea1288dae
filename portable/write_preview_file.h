#ifndef PORTABLE_WRITE_PREVIEW_FILE_H_
#define PORTABLE_WRITE_PREVIEW_FILE_H_

#include <string>
#include <string_view>

namespace portable {

// WritePreviewFile()
//
// Replaces the file at `path` (UTF-8) with `bytes`, exactly: created, or
// emptied and rewritten, with no change to line breaks. `created` is set as
// soon as the file has been created or emptied, so the caller knows the file
// is its own even when writing then fails. On Windows no other program may
// open the file while it is written, and the name reaches the system whole
// whatever the legacy code page.
//
// Throws std::runtime_error with the message
// "Cannot create file \"<path>\". <SystemErrorText>" when the file cannot be
// opened that way, and "Stream write error" when not every byte could be
// written or the file could not be closed.
//
// Example: WritePreviewFile("/tmp/files.html", "<p>\r\n", created) leaves
// the five bytes in the file and `created` true.
void WritePreviewFile(const std::string &path, std::string_view bytes, bool &created);

}  // namespace portable

#endif  // PORTABLE_WRITE_PREVIEW_FILE_H_
