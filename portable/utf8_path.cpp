#include "portable/utf8_path.h"

#ifdef _WIN32
#include "portable/utf16.h"
#endif

namespace portable {

std::filesystem::path Utf8Path(std::string_view name) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ToUtf16(name));
#else
  return std::filesystem::path(name);
#endif
}

}  // namespace portable
