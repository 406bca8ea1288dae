#include "designer/session/design_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <utility>

#include "designer/session/design_history.h"
#include "designer/session/design_journal.h"
#include "designer/session/field_controls.h"

namespace {

std::string PathText(const QString &path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

}  // namespace

// The keep-https switch turned, as a step of the design's history.
class DesignSession::SwitchStep : public QUndoCommand {
 public:
  SwitchStep(DesignSession *session, bool keep)
      : QUndoCommand(keep ? QStringLiteral("保留 https 地址") : QStringLiteral("不保留 https 地址")),
        session(session),
        keep(keep) {}
  void undo() override { session->keepHttps(!keep); }
  void redo() override { session->keepHttps(keep); }

 private:
  DesignSession *session;
  bool keep;
};

DesignSession::DesignSession(FieldControls *fields, QObject *parent)
    : QObject(parent), controls(fields), steps(new DesignHistory(fields, this)) {
  current.setSettings(controls->read());
  connect(controls, &FieldControls::changed, this, &DesignSession::fieldChanged);
  connect(steps->stack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
    if (replacing) {
      return;
    }
    current.setModified(!clean);
    followJournal();
    emit stateChanged();
  });
}

// The stack is destroyed after the session and reports its clearing then.
DesignSession::~DesignSession() { steps->stack()->disconnect(this); }

const markup::TSearchBoxSettings &DesignSession::design() {
  for (int index : std::as_const(unread)) {
    current.setField(FieldControls::Field(index).member, controls->setting(index));
  }
  unread.clear();
  return current.settings();
}

bool DesignSession::needsQuestion() {
  design();
  return current.needsQuestion();
}

QString DesignSession::workFolder() const {
  if (current.hasFile()) {
    return QFileInfo(QString::fromStdString(current.path())).absolutePath();
  }
  const QString last = recent.lastFolder();
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

std::function<markup::TSearchBoxSettings()> DesignSession::snapshot() const {
  QVector<QPair<int, QString>> texts;
  for (int index : std::as_const(unread)) {
    texts.append({index, controls->text(index)});
  }
  return [settings = current.settings(), texts] {
    markup::TSearchBoxSettings design = settings;
    for (const auto &[index, text] : texts) {
      design.*FieldControls::Field(index).member = FieldControls::SettingOf(index, text);
    }
    return design;
  };
}

void DesignSession::setKeepHttps(bool keep) {
  if (keep == current.settings().Nbaoliuhttps) {
    return;
  }
  steps->breakTyping();
  gather([&] { steps->stack()->push(new SwitchStep(this, keep)); });
  steps->breakTyping();
}

void DesignSession::keepHttps(bool keep) {
  markup::TSearchBoxSettings settings = design();
  settings.Nbaoliuhttps = keep;
  current.setSettings(std::move(settings));
  if (gathering && !gathering->contains(KeepHttpsField)) {
    gathering->append(KeepHttpsField);
  }
  followJournal();
  emit keepHttpsChanged(keep);
}

void DesignSession::change(const QString &text, const QVector<QPair<int, QString>> &values, int mergeKey) {
  gather([&] { steps->change(text, values, mergeKey); });
}

void DesignSession::changeInPlace(const QString &text, int index, const QVector<Replacement> &replacements,
                                  int mergeKey) {
  gather([&] { steps->changeInPlace(text, index, replacements, mergeKey); });
}

void DesignSession::undo() {
  gather([this] { steps->stack()->undo(); });
}

void DesignSession::redo() {
  gather([this] { steps->stack()->redo(); });
}

// One act of the seller's that may set several fields is told once, with
// all of them, so that nothing that follows the design sees it half done.
void DesignSession::gather(const std::function<void()> &act) {
  QVector<int> fields;
  gathering = &fields;
  act();
  gathering = nullptr;
  if (!fields.isEmpty()) {
    emit edited(fields, false);
  }
}

void DesignSession::fieldChanged(int index) {
  // Read into the design when it is next needed: a large custom block is not
  // converted on every keystroke.
  unread.insert(index);
  if (replacing) {
    return;
  }
  followJournal();
  if (gathering) {
    if (!gathering->contains(index)) {
      gathering->append(index);
    }
  } else {
    emit edited({index}, true);
  }
}

// Every replacement of the design: a new history from the fields as
// `settings` fills them, the document updated by `update`, clean or not.
void DesignSession::replace(const markup::TSearchBoxSettings &settings, bool clean, bool startedNew,
                            const std::function<void()> &update) {
  replacing = true;
  steps->restart([&] { controls->write(settings); }, clean);
  replacing = false;
  unread.clear();
  update();
  endRecovery();
  followJournal();
  emit replaced(startedNew);
  emit keepHttpsChanged(current.settings().Nbaoliuhttps);
  emit stateChanged();
}

void DesignSession::startNew() {
  const markup::TSearchBoxSettings defaults;
  replace(defaults, true, true, [this] { current.startNew(); });
}

// Reads the whole file before a field changes, so that a design that cannot
// be read leaves every field as it was.
void DesignSession::open(const QString &path) {
  const markup::TSearchBoxSettings settings = ReadDesignFile(path);
  replace(settings, true, false, [&] { current.open(PathText(path), settings); });
  recent.add(path);
  emit stateChanged();
}

// The design the window kept when it closed unsaved: opened as it was, still
// without a file, and no longer kept.
void DesignSession::openKept() {
  const markup::TSearchBoxSettings settings = ReadDesignFile(KeptDesignPath());
  replace(settings, false, false, [&] { current.recover(std::string(), settings); });
  QFile::remove(KeptDesignPath());
  emit stateChanged();
}

void DesignSession::save(const QString &path) {
  WriteDesignFile(path, design());
  current.saved(PathText(path));
  replacing = true;  // the clean state is the document's now, not news
  steps->setSaved();
  replacing = false;
  recent.add(path);
  endRecovery();
  followJournal();
  emit stateChanged();
}

bool DesignSession::recover(const QString &path) {
  const DesignJournal::Left left(path);
  if (!left.taken()) {
    return false;
  }
  design::Journal recovered;
  try {
    recovered = left.read();
  } catch (const Problem &failure) {
    const QString aside = left.setAside();
    throw Problem(QStringLiteral("上次意外退出时留下的恢复记录已损坏，无法恢复，已把它移到一旁：%1。"
                                 "设计器照常启动。")
                      .arg(QDir::toNativeSeparators(aside.isEmpty() ? path : aside)),
                  failure.details());
  }
  replace(recovered.settings, !recovered.modified, false, [&] {
    current.recover(recovered.path, recovered.settings);
    current.setModified(recovered.modified);
  });
  // The journal left behind becomes this window's own as it stands: nothing
  // is written before the first frame, and a crash now loses nothing.
  if (journal && journal->adopt(path)) {
    followJournal();
  }
  recovering = true;
  emit recoveryChanged(true);
  emit stateChanged();
  return true;
}

void DesignSession::discardRecovery() {
  if (current.hasFile() && QFile::exists(QString::fromStdString(current.path()))) {
    open(QString::fromStdString(current.path()));
  } else {
    startNew();
  }
}

void DesignSession::endRecovery() {
  if (recovering) {
    recovering = false;
    emit recoveryChanged(false);
  }
}

// A design that cannot be kept keeps its journal, so that the next start
// recovers it.
void DesignSession::close() {
  design();
  if (current.keptAtClose()) {
    QDir().mkpath(QFileInfo(KeptDesignPath()).absolutePath());
    WriteDesignFile(KeptDesignPath(), current.settings());
  }
  if (journal) {
    journal->remove();  // closed as the seller chose: nothing to recover
  }
}

std::vector<Problem> DesignSession::startJournal(const QString &folder) {
  journalFolder = folder;
  journal = new DesignJournal(
      folder,
      [this]() -> DesignJournal::Maker {
        // The design is made off the window's thread: a large custom block
        // is not converted while the seller types.
        return [design = snapshot(), path = current.path(), modified = current.modified()] {
          return design::Journal{design(), path, modified};
        };
      },
      this);
  connect(journal, &DesignJournal::failed, this, [this](const QString &reason) {
    if (!journalTrouble) {
      journalTrouble = true;
      emit journalFailed(reason);
    }
  });
  connect(journal, &DesignJournal::wrote, this, [this] {
    if (journalTrouble) {
      journalTrouble = false;
      emit journalWorks();
    }
  });
  journal->start();
  // The most recent design a crash left opens at once; a journal that cannot
  // be read is set aside, and the next is tried.
  std::vector<Problem> problems;
  for (const QString &left : DesignJournal::Stale(folder)) {
    try {
      if (recover(left)) {
        break;
      }
    } catch (const Problem &problem) {
      problems.push_back(problem);
    }
  }
  followJournal();
  return problems;
}

// The journal follows the modified state: a design that differs from what
// is saved is kept, one that does not needs no copy.
void DesignSession::followJournal() {
  if (!journal) {
    return;
  }
  if (current.modified()) {
    journal->changed(fields()->length(FieldControls::CustomCode()));
  } else {
    journal->remove();
  }
}

QList<DesignSession::Offer> DesignSession::offers() const {
  QList<Offer> offers;
  if (QFile::exists(KeptDesignPath())) {
    offers.append({Offer::Kind::Kept, QStringLiteral("上次关闭时未保存的设计"), QString(), KeptDesignPath()});
  }
  if (journal) {
    for (const QString &left : DesignJournal::Stale(journalFolder)) {
      offers.append({Offer::Kind::Left,
                     QStringLiteral("意外退出前的设计（%1）")
                         .arg(QFileInfo(left).lastModified().toString(QStringLiteral("MM-dd hh:mm"))),
                     QString(), left});
    }
  }
  for (const QString &path : recent.paths()) {
    offers.append({Offer::Kind::Recent, QFileInfo(path).fileName(),
                   QDir::toNativeSeparators(QFileInfo(path).absolutePath()), path});
  }
  return offers;
}

void DesignSession::forgetRecent(const QString &path) {
  recent.remove(path);
  emit stateChanged();
}
