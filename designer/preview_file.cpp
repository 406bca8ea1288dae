#include "designer/preview_file.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "portable/write_preview_file.h"

void PreviewFile::write(std::string_view bytes) {
  const QString path = QDir::currentPath() + QStringLiteral("/files.html");
  bool created = false;
  const auto remember = qScopeGuard([&] {
    if (created) {
      ownPath = path;
    }
  });
  portable::WritePreviewFile(path.toStdString(), bytes, created);
}

void PreviewFile::removeOwn() {
  if (!ownPath.isEmpty()) {
    QFile::remove(ownPath);
    ownPath.clear();
  }
}
