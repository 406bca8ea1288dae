#include "designer/session/design_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QUndoStack>

#include <optional>
#include <utility>

#include "designer/session/design_history.h"
#include "designer/session/design_journal.h"
#include "designer/session/field_controls.h"

namespace {

std::string PathText(const QString &path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

}  // namespace

// The design's switches: the field edited() names each by, its place in the
// settings, the undo steps' names and the signal that tells where it stands.
struct DesignSession::Switch {
  int field;
  bool markup::TSearchBoxSettings::*member;
  const char *onText;
  const char *offText;
  void (DesignSession::*changed)(bool);
};

const DesignSession::Switch DesignSession::kSwitches[] = {
    {KeepHttpsField, &markup::TSearchBoxSettings::Nbaoliuhttps, "保留 https 地址", "不保留 https 地址",
     &DesignSession::keepHttpsChanged},
    {RunScriptsField, &markup::TSearchBoxSettings::Nyunxingjiaoben, "预览时运行脚本", "预览时不运行脚本",
     &DesignSession::runScriptsChanged},
};

DesignSession::DesignSession(FieldControls *fields, QObject *parent)
    : QObject(parent), controls(fields), steps(new DesignHistory(fields, this)), kept(KeptDesigns::Folder()) {
  finder.setMaxThreadCount(1);
  current.setSettings(controls->read());
  connect(controls, &FieldControls::changed, this, &DesignSession::fieldChanged);
  connect(steps->stack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
    if (replacing) {
      return;
    }
    current.setModified(!clean);
    emit stateChanged();
  });
}

// The stack is destroyed after the session and reports its clearing then;
// a search for the offers under way reports to a session no longer there.
DesignSession::~DesignSession() {
  finder.waitForDone();
  steps->stack()->disconnect(this);
}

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

QString DesignSession::keptName() const { return continued ? QFileInfo(continued->path()).fileName() : QString(); }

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

void DesignSession::setKeepHttps(bool keep) { setSwitch(kSwitches[0], keep); }

void DesignSession::setRunScripts(bool run) { setSwitch(kSwitches[1], run); }

void DesignSession::setSwitch(const Switch &turned, bool on) {
  if (on == current.settings().*turned.member) {
    return;
  }
  gather([&] {
    steps->turn(QString::fromUtf8(on ? turned.onText : turned.offText), on,
                [this, &turned](bool now) { turn(turned, now); });
  });
}

void DesignSession::turn(const Switch &turned, bool on) {
  markup::TSearchBoxSettings settings = design();
  settings.*turned.member = on;
  current.setSettings(std::move(settings));
  if (gathering && !gathering->contains(turned.field)) {
    gathering->append(turned.field);
  }
  emit(this->*turned.changed)(on);
}

void DesignSession::change(const QString &text, const QVector<QPair<int, QString>> &values, int mergeKey) {
  gather([&] { steps->change(text, values, mergeKey); });
}

void DesignSession::changeInPlace(const QString &text, int index, const QVector<Replacement> &replacements,
                                  int mergeKey) {
  gather([&] { steps->changeInPlace(text, index, replacements, mergeKey); });
}

void DesignSession::changeInPlace(const QString &text, const QVector<FieldReplacements> &fields,
                                  std::optional<bool> keepHttps) {
  steps->breakTyping();
  gather([&] {
    steps->stack()->beginMacro(text);
    for (const FieldReplacements &field : fields) {
      steps->changeInPlace(text, field.index, field.replacements);
    }
    if (keepHttps && *keepHttps != current.settings().Nbaoliuhttps) {
      steps->turn(text, *keepHttps, [this](bool on) { turn(kSwitches[0], on); });
    }
    steps->stack()->endMacro();
  });
  steps->breakTyping();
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
// A kept design the fields continued goes back on offer, unless `update`
// holds it again.
void DesignSession::replace(const markup::TSearchBoxSettings &settings, bool clean, bool startedNew,
                            const std::function<void()> &update) {
  replacing = true;
  steps->restart([&] { controls->write(settings); }, clean);
  replacing = false;
  unread.clear();
  const bool wasContinued = continued != nullptr;
  continued.reset();
  update();
  endRecovery();
  // The switches first: what shows the new design shows it as they say.
  for (const Switch &each : kSwitches) {
    emit(this->*each.changed)(current.settings().*each.member);
  }
  emit replaced(startedNew);
  emit stateChanged();
  if (wasContinued || continued) {
    refreshOffers();
  }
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
  refreshOffers();
}

void DesignSession::openKept(const QString &path) {
  std::unique_ptr<KeptDesigns::Hold> hold = KeptDesigns::Take(path);
  if (!hold) {
    throw Problem(QStringLiteral("这个未保存的设计已在另一个窗口中打开，请在那个窗口里继续。"),
                  QDir::toNativeSeparators(path));
  }
  markup::TSearchBoxSettings settings;
  try {
    settings = ReadDesignFile(path);
  } catch (const Problem &failure) {
    throw Problem(QStringLiteral("这个未保存的设计打不开：它的文件已损坏。可以把它丢弃。"), failure.details());
  }
  // What is kept stands for the file: the design is modified once it
  // differs from it, and closing it unchanged leaves it as it was kept.
  replace(settings, true, false, [&] {
    current.open(std::string(), settings);
    continued = std::move(hold);
  });
}

void DesignSession::save(const QString &path) {
  WriteDesignFile(path, design());
  current.saved(PathText(path));
  replacing = true;  // the clean state is the document's now, not news
  steps->setSaved();
  replacing = false;
  if (continued) {
    // Saved to a file, the design is kept no more; a kept copy that cannot
    // be removed stays on offer for the seller to discard.
    try {
      KeptDesigns::Discard(*continued);
    } catch (const Problem &) {
    }
    continued.reset();
  }
  recent.add(path);
  endRecovery();
  emit stateChanged();
  refreshOffers();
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
    // The kept design it continued, unless that is gone or another window
    // has it open: then it is kept as one of its own at close.
    const QString name = QString::fromStdString(recovered.kept);
    const QString keptPath = QDir(kept.folder()).filePath(name);
    if (KeptDesigns::IsEntryName(name) && QFile::exists(keptPath)) {
      continued = KeptDesigns::Take(keptPath);
    }
  });
  // The journal left behind becomes this window's own as it stands: nothing
  // is written before the first frame, and a crash now loses nothing.
  emit this->recovered(path);
  recovering = true;
  emit recoveryChanged(true);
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

void DesignSession::close() {
  design();
  if (!current.hasFile()) {
    if (continued) {
      if (current.modified()) {
        KeptDesigns::Rewrite(*continued, current.settings());
      }
    } else if (current.keptAtClose()) {
      kept.keep(current.settings());
    }
  }
  continued.reset();
  emit closed();
}

std::vector<Problem> DesignSession::startJournal(const QString &folder) {
  journalFolder = folder;
  journal = new DesignJournal(folder, this);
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
  return problems;
}

void DesignSession::refreshOffers() {
  if (keptWatcher) {
    findOffers();
  }
}

void DesignSession::findOffers() {
  if (!keptWatcher) {
    // Another window keeping, opening or discarding a design changes the
    // kept designs' folder.
    QDir().mkpath(kept.folder());
    keptWatcher = new QFileSystemWatcher(this);
    keptWatcher->addPath(kept.folder());
    connect(keptWatcher, &QFileSystemWatcher::directoryChanged, this, &DesignSession::findOffers);
  }
  if (finding) {
    findAgain = true;
    return;
  }
  finding = true;
  const OfferSources sources{kept.folder(), KeptDesigns::SinglePlace(), journal ? journalFolder : QString(),
                             recent.paths()};
  finder.start([this, sources] {
    const QList<Offer> offers = FindDesignOffers(sources);
    QMetaObject::invokeMethod(this, [this, offers] { offersFound(offers); }, Qt::QueuedConnection);
  });
}

void DesignSession::offersFound(const QList<Offer> &offers) {
  found = offers;
  finding = false;
  emit offersChanged();
  if (findAgain) {
    findAgain = false;
    findOffers();
  }
}

void DesignSession::discard(const Offer &offer) {
  if (offer.kind == Offer::Kind::Kept) {
    const std::unique_ptr<KeptDesigns::Hold> hold = KeptDesigns::Take(offer.path);
    if (!hold) {
      throw Problem(QStringLiteral("这个未保存的设计已在另一个窗口中打开，没有丢弃。"),
                    QDir::toNativeSeparators(offer.path));
    }
    KeptDesigns::Discard(*hold);
  } else if (offer.kind == Offer::Kind::Left) {
    const DesignJournal::Left left(offer.path);
    if (!left.taken()) {
      throw Problem(QStringLiteral("这个设计已在另一个窗口中恢复，没有丢弃。"), QDir::toNativeSeparators(offer.path));
    }
    left.remove();
  }
  refreshOffers();
}

void DesignSession::discard(const QList<Offer> &offers) {
  std::optional<Problem> first;
  for (const Offer &offer : offers) {
    try {
      discard(offer);
    } catch (const Problem &problem) {
      if (!first) {
        first = problem;
      }
    }
  }
  if (first) {
    throw *first;
  }
}

void DesignSession::forgetRecent(const QString &path) {
  recent.remove(path);
  refreshOffers();
}
