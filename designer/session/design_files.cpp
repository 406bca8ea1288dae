#include "designer/session/design_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <string>

#include "design/design_file.h"
#include "designer/session/problem.h"
#include "designer/utf8_view.h"

namespace {

const QString kRecentSetting = QStringLiteral("recentDesigns");

}  // namespace

namespace {

// The file as the seller knows it, by its name; the whole path goes into
// the details.
QString Named(const QString &path) { return QFileInfo(path).fileName(); }

QString Details(const QString &path, const QString &reason) {
  return QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

std::string ReadWholeFile(const QString &path) {
  if (QFileInfo(path).isDir()) {
    throw Problem(QStringLiteral("“%1”是一个文件夹，不是设计文件。请选择一个设计文件。").arg(Named(path)),
                  QDir::toNativeSeparators(path));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw Problem(
        QStringLiteral("无法打开设计文件“%1”。请确认文件还在原来的位置，并且有权限读取它。").arg(Named(path)),
        Details(path, file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw Problem(QStringLiteral("读取设计文件“%1”时出错。请确认文件所在的磁盘可用，然后再试一次。").arg(Named(path)),
                  Details(path, file.errorString()));
  }
  return bytes.toStdString();
}

[[noreturn]] void SaveFailed(const QString &path, const QString &reason) {
  throw Problem(QStringLiteral("设计没有保存到“%1”。请确认这个文件夹可以写入、磁盘没有满，"
                               "或者用“另存为…”保存到别的位置。")
                    .arg(Named(path)),
                Details(path, reason));
}

void WriteWholeFile(const QString &path, const std::string &text) {
  // Unbuffered, so that a write cut short (a full disk) shows here: buffered,
  // the cut would only come in commit(), which would not notice it and would
  // put the incomplete file in place of the old one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    SaveFailed(path, file.errorString());
  }
  const auto size = static_cast<qint64>(text.size());
  qint64 written = 0;
  while (written < size) {
    const qint64 count = file.write(text.data() + written, size - written);
    if (count <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      SaveFailed(path, reason);
    }
    written += count;
  }
  if (!file.commit()) {
    SaveFailed(path, file.errorString());
  }
}

// The text of a design file or a journal, parsed by `parse`; what the
// design library refuses comes back as a file that cannot be opened.
template <typename Parse>
auto Parsed(const QString &path, Parse parse) {
  const std::string text = ReadWholeFile(path);
  try {
    return parse(std::string_view(text), QDir::toNativeSeparators(path).toStdString());
  } catch (const design::DesignError &refused) {
    throw Problem(QStringLiteral("设计文件“%1”打不开：它已损坏，或者不是本程序保存的设计。"
                                 "请打开用本程序保存的设计文件。")
                      .arg(Named(path)),
                  QString::fromUtf8(refused.what()));
  }
}

}  // namespace

markup::TSearchBoxSettings ReadDesignFile(const QString &path) { return Parsed(path, design::ParseDesign); }

void WriteDesignFile(const QString &path, const markup::TSearchBoxSettings &settings) {
  WriteWholeFile(path, design::DesignText(settings));
}

design::Journal ReadJournalFile(const QString &path) { return Parsed(path, design::ParseJournal); }

void WriteJournalFile(const QString &path, const design::Journal &journal) {
  WriteWholeFile(path, design::JournalText(journal));
}

QString DesignExtension() { return FromUtf8View(design::DesignFileExtension); }

QString DesignFileFilter() { return QStringLiteral("设计文件 (*.%1);;所有文件 (*)").arg(DesignExtension()); }

QStringList RecentDesigns::paths() const { return QSettings().value(kRecentSetting).toStringList(); }

QString RecentDesigns::lastFolder() const {
  const QStringList recent = paths();
  return recent.isEmpty() ? QString() : QFileInfo(recent.first()).absolutePath();
}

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
