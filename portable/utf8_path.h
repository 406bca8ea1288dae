#ifndef PORTABLE_UTF8_PATH_H_
#define PORTABLE_UTF8_PATH_H_

#include <filesystem>
#include <string_view>

namespace portable {

// Utf8Path()
//
// The file system path named by UTF-8 `name`. On Windows the name is taken
// as UTF-16, so that it reaches the wide-character calls whole; a path made
// from a narrow string there would pass through the legacy code page, which
// cannot hold every name. Elsewhere the bytes are the name.
//
// Example: std::ifstream(Utf8Path("\xE8\xAE\xBE.json")) opens 设.json on
// every system.
std::filesystem::path Utf8Path(std::string_view name);

}  // namespace portable

#endif  // PORTABLE_UTF8_PATH_H_
