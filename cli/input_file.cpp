#include "cli/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "portable/utf8_path.h"

namespace cli {
namespace {

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};

std::string ReadAll(std::FILE *file, const std::string &displayName) {
  std::string bytes;
  char buffer[1 << 16];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, count);
  }
  if (std::ferror(file)) {
    throw InputError("cannot read " + displayName + ": " + std::strerror(errno));
  }
  return bytes;
}

}  // namespace

std::string ReadInputFile(const std::string &path) {
  if (path == StandardInputName) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return ReadAll(stdin, "standard input");
  }
  const std::filesystem::path name = portable::Utf8Path(path);
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) {
    throw InputError(path + ": is a directory, not a file");
  }
#ifdef _WIN32
  std::unique_ptr<std::FILE, FileCloser> file(_wfopen(name.c_str(), L"rb"));
#else
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
#endif
  if (!file) throw InputError("cannot open " + path + ": " + std::strerror(errno));
  return ReadAll(file.get(), path);
}

}  // namespace cli
