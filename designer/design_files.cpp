#include "designer/design_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>
#include <string>

#include "design/design_file.h"
#include "designer/utf8_view.h"

namespace {

const QString kRecentSetting = QStringLiteral("recentDesigns");

std::runtime_error Failure(const QString &message) { return std::runtime_error(message.toStdString()); }

}  // namespace

namespace {

std::string ReadWholeFile(const QString &path) {
  const QString shown = QDir::toNativeSeparators(path);
  if (QFileInfo(path).isDir()) {
    throw Failure(QStringLiteral("%1: is a directory, not a file").arg(shown));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw Failure(QStringLiteral("cannot open %1: %2").arg(shown, file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw Failure(QStringLiteral("cannot read %1: %2").arg(shown, file.errorString()));
  }
  return bytes.toStdString();
}

void WriteWholeFile(const QString &path, const std::string &text) {
  const QString shown = QDir::toNativeSeparators(path);
  // Unbuffered, so that a write cut short (a full disk) shows here: buffered,
  // the cut would only come in commit(), which would not notice it and would
  // put the incomplete file in place of the old one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw Failure(QStringLiteral("cannot save %1: %2").arg(shown, file.errorString()));
  }
  const auto size = static_cast<qint64>(text.size());
  qint64 written = 0;
  while (written < size) {
    const qint64 count = file.write(text.data() + written, size - written);
    if (count <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      throw Failure(QStringLiteral("cannot save %1: %2").arg(shown, reason));
    }
    written += count;
  }
  if (!file.commit()) {
    throw Failure(QStringLiteral("cannot save %1: %2").arg(shown, file.errorString()));
  }
}

}  // namespace

markup::TSearchBoxSettings ReadDesignFile(const QString &path) {
  return design::ParseDesign(ReadWholeFile(path), QDir::toNativeSeparators(path).toStdString());
}

void WriteDesignFile(const QString &path, const markup::TSearchBoxSettings &settings) {
  WriteWholeFile(path, design::DesignText(settings));
}

design::Journal ReadJournalFile(const QString &path) {
  return design::ParseJournal(ReadWholeFile(path), QDir::toNativeSeparators(path).toStdString());
}

void WriteJournalFile(const QString &path, const design::Journal &journal) {
  WriteWholeFile(path, design::JournalText(journal));
}

QString DesignExtension() { return FromUtf8View(design::DesignFileExtension); }

QString DesignFileFilter() { return QStringLiteral("设计文件 (*.%1);;所有文件 (*)").arg(DesignExtension()); }

QStringList RecentDesigns::paths() const { return QSettings().value(kRecentSetting).toStringList(); }

void RecentDesigns::add(const QString &path) {
  QStringList recent = paths();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  QSettings().setValue(kRecentSetting, recent.mid(0, Limit));
}

void RecentDesigns::remove(const QString &path) {
  QStringList recent = paths();
  recent.removeAll(path);
  QSettings().setValue(kRecentSetting, recent);
}

QString KeptDesignPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/unsaved.") + DesignExtension();
}
