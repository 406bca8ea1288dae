#include "designer/session/kept_designs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <mutex>

#include "designer/session/design_files.h"
#include "designer/session/problem.h"

namespace {

QString LockPath(const QString &design) { return design + QStringLiteral(".lock"); }

QString Suffix() { return QLatin1Char('.') + DesignExtension(); }

// The seller never sees a kept design's file name: a failure says which
// folder could not be written.
Problem NotKept(const QString &path, const QString &reason) {
  return Problem(QStringLiteral("未保存的设计没能保留下来：文件夹“%1”无法写入。")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
                 QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason));
}

void Write(const QString &path, const markup::TSearchBoxSettings &settings) {
  try {
    WriteDesignFile(path, settings);
  } catch (const Problem &failure) {
    throw NotKept(path, failure.details().section(QLatin1Char('\n'), 1));
  }
  // The list is newest first by the files' times, which the file system
  // takes from a clock of a few milliseconds' steps: two designs kept one
  // right after the other (two windows closing at once) would tie, in no
  // order. The one written last is made the newest.
  const QFileInfo info(path);
  QDateTime time = QDateTime::currentDateTimeUtc();
  for (const QFileInfo &other : info.dir().entryInfoList({QStringLiteral("*") + Suffix()}, QDir::Files)) {
    if (other.fileName() != info.fileName() && other.lastModified().toUTC() >= time) {
      time = other.lastModified().toUTC().addMSecs(1);
    }
  }
  QFile written(path);
  if (written.open(QIODevice::ReadWrite)) {
    written.setFileTime(time, QFileDevice::FileModificationTime);
  }
}

// Whether a lock is stale is known only by taking it, for a moment, which
// another try at the same lock in this process (the window's list beside the
// offers' scan, a design opened) would take for a window holding it: the
// tries go one at a time.
std::mutex &LockTries() {
  static std::mutex tries;
  return tries;
}

}  // namespace

QString KeptDesigns::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/kept");
}

QString KeptDesigns::SinglePlace() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/unsaved") + Suffix();
}

bool KeptDesigns::IsEntryName(const QString &name) {
  return name.endsWith(Suffix()) && name.size() > Suffix().size() && !name.startsWith(QLatin1Char('.')) &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QList<KeptDesigns::Entry> KeptDesigns::list() const {
  const QDir dir(where);
  const QFileInfoList files =
      dir.entryInfoList({QStringLiteral("*") + Suffix(), QStringLiteral("*") + Suffix() + QStringLiteral(".lock")},
                        QDir::Files, QDir::Time);
  QSet<QString> locked;
  for (const QFileInfo &file : files) {
    if (file.fileName().endsWith(QStringLiteral(".lock"))) {
      locked.insert(file.fileName().chopped(5));
    }
  }
  QList<Entry> entries;
  for (const QFileInfo &file : files) {
    if (!file.fileName().endsWith(Suffix())) {
      continue;
    }
    // Only a design with a lock beside it may be open in a window: the
    // lock is tried, and a stale one goes.
    if (locked.contains(file.fileName())) {
      const std::lock_guard<std::mutex> oneAtATime(LockTries());
      if (!Hold(file.absoluteFilePath()).held()) {
        continue;
      }
    }
    entries.append({file.absoluteFilePath(), file.lastModified()});
  }
  return entries;
}

QString KeptDesigns::keep(const markup::TSearchBoxSettings &settings) const {
  const QString path = QDir(where).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + Suffix());
  if (!QDir().mkpath(where)) {
    throw NotKept(path, QStringLiteral("无法创建文件夹"));
  }
  Write(path, settings);
  return path;
}

bool KeptDesigns::takeOver(const QString &path, bool move) const {
  if (!QDir().mkpath(where)) {
    return false;
  }
  const QString kept = QDir(where).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + Suffix());
  if (move) {
    return QFile::rename(path, kept);
  }
  const QDateTime written = QFileInfo(path).lastModified();
  if (!QFile::copy(path, kept)) {
    return false;
  }
  QFile copy(kept);
  if (copy.open(QIODevice::ReadWrite)) {
    copy.setFileTime(written, QFileDevice::FileModificationTime);
  }
  return true;
}

KeptDesigns::Hold::Hold(const QString &path) : design(path), lock(std::make_unique<QLockFile>(LockPath(path))) {
  // A running window holds its lock; one that did not close left it stale,
  // and taking it removes it.
  lock->tryLock(0);
}

KeptDesigns::Hold::~Hold() = default;

bool KeptDesigns::Hold::held() const { return lock->isLocked(); }

std::unique_ptr<KeptDesigns::Hold> KeptDesigns::Take(const QString &path) {
  const std::lock_guard<std::mutex> oneAtATime(LockTries());
  auto hold = std::make_unique<Hold>(path);
  return hold->held() ? std::move(hold) : nullptr;
}

void KeptDesigns::Rewrite(const Hold &hold, const markup::TSearchBoxSettings &settings) {
  Write(hold.path(), settings);
}

void KeptDesigns::Discard(const Hold &hold) {
  QFile file(hold.path());
  if (!file.remove() && file.exists()) {
    throw Problem(QStringLiteral("无法丢弃这个未保存的设计：它的文件删除不了。"),
                  QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(hold.path()), file.errorString()));
  }
}
