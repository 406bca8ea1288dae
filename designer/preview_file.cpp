#include "designer/preview_file.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
// The C runtime's POSIX-style calls; the file is written as raw bytes there too.
#define O_CLOEXEC O_BINARY
using ssize_t = int;
#else
#include <unistd.h>
#endif

QString SystemErrorText(int errorNumber) {
  QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
  while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\r') ||
                             text.back() == QLatin1Char('\n') || text.back() == QLatin1Char('.'))) {
    text.chop(1);
  }
  return text;
}

void WritePreviewFile(const QString &path, std::string_view bytes, bool &created) {
  const QByteArray name = QFile::encodeName(path);
  int fd;
  do {
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const QString message =
        QStringLiteral("Cannot create file \"%1\". %2").arg(path, SystemErrorText(errno));
    throw std::runtime_error(message.toStdString());
  }
  created = true;

  bool complete = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      complete = false;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  // A failed close can mean the data never reached the disk.
  if (::close(fd) != 0 && errno != EINTR) {
    complete = false;
  }
  if (!complete) {
    throw std::runtime_error("Stream write error");
  }
}

void PreviewFile::write(std::string_view bytes) {
  const QString path = QDir::currentPath() + QStringLiteral("/files.html");
  bool created = false;
  const auto remember = qScopeGuard([&] {
    if (created) {
      ownPath = path;
    }
  });
  WritePreviewFile(path, bytes, created);
  writtenPath = path;
}

void PreviewFile::removeOwn() {
  if (!ownPath.isEmpty()) {
    QFile::remove(ownPath);
    ownPath.clear();
  }
}
