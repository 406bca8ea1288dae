#include "portable/write_preview_file.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include "portable/utf16.h"
#else
#include <unistd.h>
#endif

#include "portable/system_error_text.h"

namespace portable {
namespace {

// A descriptor for writing the emptied file, or -1 with errno set.
int OpenForWriting(const std::string &path) {
#ifdef _WIN32
  // Denying others reading and writing keeps a half-written page from being
  // read, and the file from being changed under the writer.
  int fd = -1;
  const errno_t error = _wsopen_s(&fd, Utf8ToUtf16(path).c_str(),
                                  _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                                  _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return fd;
#else
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
#endif
}

// Bytes written, or a negative number with errno set.
long long WriteSome(int fd, std::string_view bytes) {
#ifdef _WIN32
  // The C runtime counts in unsigned int and answers in int.
  const unsigned int count = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), 1u << 30));
  return _write(fd, bytes.data(), count);
#else
  return ::write(fd, bytes.data(), bytes.size());
#endif
}

bool Close(int fd) {
#ifdef _WIN32
  return _close(fd) == 0;
#else
  // After EINTR the descriptor is closed already on Linux.
  return ::close(fd) == 0 || errno == EINTR;
#endif
}

}  // namespace

void WritePreviewFile(const std::string &path, std::string_view bytes, bool &created) {
  const int fd = OpenForWriting(path);
  if (fd < 0) {
    throw std::runtime_error("Cannot create file \"" + path + "\". " + SystemErrorText(errno));
  }
  created = true;

  bool complete = true;
  while (!bytes.empty()) {
    const long long written = WriteSome(fd, bytes);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      complete = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // A failed close can mean the data never reached the disk.
  if (!Close(fd)) {
    complete = false;
  }
  if (!complete) {
    throw std::runtime_error("Stream write error");
  }
}

}  // namespace portable
