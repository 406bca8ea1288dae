#include "designer/session/design_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <exception>
#include <memory>
#include <utility>

#include "designer/session/design_files.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

const QString kSuffix = QStringLiteral(".sbjournal");

QString LockPath(const QString &journal) { return journal + QStringLiteral(".lock"); }

// Runs on the writer's thread: whatever goes wrong comes back as a reason.
QString WriteOrReason(const QString &path, const design::Journal &journal) {
  try {
    WriteJournalFile(path, journal);
    return QString();
  } catch (const std::exception &failure) {
    return QString::fromUtf8(failure.what());
  }
}

}  // namespace

DesignJournal::DesignJournal(const QString &folder, DesignSession *session)
    : QObject(session), folder(folder), session(session) {
  writer.setMaxThreadCount(1);
  // The journal yields the processor to the window: typing comes first.
  writer.setThreadPriority(QThread::IdlePriority);
  idle.setSingleShot(true);
  longest.setSingleShot(true);
  longest.setInterval(LongestMs);
  retry.setSingleShot(true);
  retry.setInterval(RetryMs);
  connect(&idle, &QTimer::timeout, this, &DesignJournal::write);
  connect(&longest, &QTimer::timeout, this, &DesignJournal::write);
  connect(&retry, &QTimer::timeout, this, &DesignJournal::write);
  connect(session, &DesignSession::edited, this, &DesignJournal::follow);
  connect(session, &DesignSession::stateChanged, this, &DesignJournal::follow);
  connect(session, &DesignSession::recovered, this, &DesignJournal::adopt);
  connect(session, &DesignSession::closed, this, &DesignJournal::remove);
}

DesignJournal::~DesignJournal() { writer.waitForDone(); }

bool DesignJournal::start() {
  QString reason;
  const bool taken = takeLock(&reason);
  follow();
  return taken;
}

// A design that differs from what is saved is kept, one that does not needs
// no copy.
void DesignJournal::follow() {
  if (session->document().modified()) {
    changed(session->fields()->length(FieldControls::CustomCode()));
  } else {
    remove();
  }
}

// The design is made off the window's thread: a large custom block is not
// converted while the seller types.
DesignJournal::Maker DesignJournal::snapshot() const {
  return [design = session->snapshot(), path = session->document().path(), modified = session->document().modified(),
          kept = session->keptName().toStdString()] { return design::Journal{design(), path, modified, kept}; };
}

bool DesignJournal::takeLock(QString *reason) {
  if (lock) {
    return true;
  }
  if (!QDir().mkpath(folder)) {
    *reason = QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix);
  auto taken = std::make_unique<QLockFile>(LockPath(path));
  if (!taken->tryLock(0)) {
    *reason = QStringLiteral("无法在文件夹“%1”里建立文件").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  lock = std::move(taken);
  journalPath = path;
  return true;
}

void DesignJournal::changed(qsizetype characters) {
  dirty = true;
  wanted = true;
  retry.stop();
  idle.start(IdleMsFor(characters));
  if (!longest.isActive()) {
    longest.start();
  }
}

void DesignJournal::write() {
  idle.stop();
  longest.stop();
  if (!dirty) {
    return;
  }
  if (writing) {
    return;  // written() comes back here once the write under way is done
  }
  QString reason;
  if (!takeLock(&reason)) {
    emit failed(reason);
    retry.start();
    return;
  }
  dirty = false;
  writing = true;
  exists = true;
  // The snapshot is taken here, on the window's thread, once per write; the
  // design, its text and the file are made on the writer's thread.
  writer.start([this, path = journalPath, make = snapshot()] {
    const QString error = WriteOrReason(path, make());
    QMetaObject::invokeMethod(this, [this, error] { written(error); }, Qt::QueuedConnection);
  });
}

void DesignJournal::written(const QString &error) {
  writing = false;
  if (!error.isEmpty()) {
    // Written again later, unless the design stopped differing from what
    // is saved meanwhile.
    if (wanted) {
      dirty = true;
      if (!idle.isActive() && !longest.isActive()) {
        retry.start();
      }
    }
    emit failed(error);
    return;
  }
  emit wrote();
  if (dirty && !idle.isActive() && !longest.isActive()) {
    write();
  }
}

void DesignJournal::remove() {
  idle.stop();
  longest.stop();
  retry.stop();
  dirty = false;
  wanted = false;
  if (!exists) {
    return;
  }
  exists = false;
  // After any write under way, on the same thread.
  writer.start([path = journalPath] { QFile::remove(path); });
}

void DesignJournal::adopt(const QString &left) {
  QString reason;
  if (!takeLock(&reason)) {
    return;
  }
  writer.waitForDone();
  QFile::remove(journalPath);
  exists = QFile::rename(left, journalPath);
  // Otherwise the design is written anew as the session changed it.
  if (exists) {
    idle.stop();
    longest.stop();
    retry.stop();
    dirty = false;
  }
}

QStringList DesignJournal::Stale(const QString &folder) {
  // A window that crashed before its design changed leaves only its lock.
  for (const QFileInfo &lock : QDir(folder).entryInfoList({QStringLiteral("*") + kSuffix + QStringLiteral(".lock")},
                                                         QDir::Files)) {
    const QString journal = lock.absoluteFilePath().chopped(5);
    if (!QFile::exists(journal)) {
      Left(journal).taken();
    }
  }
  const QFileInfoList candidates =
      QDir(folder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
  QStringList stale;
  for (const QFileInfo &candidate : candidates) {
    if (Left(candidate.absoluteFilePath()).taken()) {
      stale << candidate.absoluteFilePath();
    }
  }
  return stale;
}

QString DesignJournal::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal");
}

DesignJournal::Left::Left(const QString &path)
    : journal(path), lock(std::make_unique<QLockFile>(LockPath(path))) {
  // A running window holds its lock; one that crashed left it stale, and
  // taking it removes it.
  lock->tryLock(0);
}

DesignJournal::Left::~Left() = default;

bool DesignJournal::Left::taken() const { return lock->isLocked(); }

design::Journal DesignJournal::Left::read() const { return ReadJournalFile(journal); }

QString DesignJournal::Left::setAside() const {
  const QString aside = journal + QStringLiteral(".damaged-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  return QFile::rename(journal, aside) ? aside : QString();
}

void DesignJournal::Left::remove() const { QFile::remove(journal); }
