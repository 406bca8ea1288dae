/*
 * Numbers a window by trying the lock files in order and keeping the first it can lock.
 */
#include "designer/opening/window_slot.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

WindowSlot::WindowSlot(const QString &folder) {
  if (!QDir().mkpath(folder)) {
    return;
  }
  for (int number = 0; number < Most; ++number) {
    auto candidate = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("window-%1.lock").arg(number)));
    // With no timeout, a file held by another window is passed over at once.
    if (candidate->tryLock(0)) {
      lock = std::move(candidate);
      taken = number;
      return;
    }
  }
  // No lock is held here, so several windows can share this number.
  taken = Most;
}

WindowSlot::~WindowSlot() = default;

QString WindowSlot::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/windows");
}
