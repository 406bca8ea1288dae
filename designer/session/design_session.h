#ifndef DESIGNER_SESSION_DESIGN_SESSION_H_
#define DESIGNER_SESSION_DESIGN_SESSION_H_

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "design/design_document.h"
#include "designer/session/design_files.h"
#include "designer/session/design_offers.h"
#include "designer/session/field_controls.h"
#include "designer/session/kept_designs.h"
#include "designer/session/problem.h"
#include "designer/session/text_change.h"
#include "markup/settings.h"

class DesignHistory;
class DesignJournal;
class QFileSystemWatcher;

// DesignSession
//
// The life of the design the form's fields hold: which design it is (a
// DesignDocument), its undo history (DesignHistory), its copy for a crash
// (DesignJournal, which follows the session's signals as a swap file follows
// its document) and the designs on offer besides it: those kept unsaved,
// each of its own (KeptDesigns), those a crash left, the recent ones. It
// opens, saves and replaces the design, keeps it at close and recovers what
// a crash left. A kept design it opens stays kept, held by this window, until
// it is saved to a file or discarded.
//
// It shows nothing and asks nothing: it signals, and its failures are
// thrown as Problem. Whether to ask before a design is replaced is the
// caller's (needsQuestion()).
//
// Example: after open("shop.sbdesign") and typing into a field, edited()
// has named the field, document().modified() is true, needsQuestion() is
// true and, a fifth of a second later, the journal holds the typed text.
class DesignSession : public QObject {
  Q_OBJECT

 public:
  DesignSession(FieldControls *fields, QObject *parent);
  ~DesignSession() override;

  FieldControls *fields() const { return controls; }
  DesignHistory *history() const { return steps; }
  const design::DesignDocument &document() const { return current; }

  // The design as the fields hold it; a field is read only once it changed.
  const markup::TSearchBoxSettings &design();

  // Whether replacing or closing the design now would lose changes.
  bool needsQuestion();
  // Whether the design was brought back from a crash and the seller has
  // neither kept nor discarded it since.
  bool recoveryOpen() const { return recovering; }
  // The folder file dialogs start in: the design's, else the one a design
  // was last opened from or saved to, else the home folder.
  QString workFolder() const;
  // The file name (in the kept designs' folder) of the kept design the
  // fields continue; empty for none.
  QString keptName() const;

  // The design as the fields hold it, made by the function returned, on any
  // thread: the texts of fields not yet read are copied now, and turned
  // into settings when it runs.
  std::function<markup::TSearchBoxSettings()> snapshot() const;

  // Fields set as one step named `text` of the undo history (see
  // DesignHistory::change()), and undo and redo, each told once by edited().
  void change(const QString &text, const QVector<QPair<int, QString>> &values, int mergeKey = -1);
  // Parts of field `index` replaced in place as one step, told once by
  // edited() (see DesignHistory::changeInPlace()); the focus and the
  // selections stay where they are.
  void changeInPlace(const QString &text, int index, const QVector<Replacement> &replacements, int mergeKey = -1);
  // Parts of several fields replaced in place, and the keep-https switch
  // set to `keepHttps` unless it is nothing, as one step named `text` that
  // merges with none, told once by edited().
  struct FieldReplacements {
    int index;
    QVector<Replacement> replacements;
  };
  void changeInPlace(const QString &text, const QVector<FieldReplacements> &fields, std::optional<bool> keepHttps);
  void undo();
  void redo();

  // The design's switches, each set as one step of the undo history
  // (DesignHistory::turn()): the one that keeps "https" in the shop
  // address, which edited() names KeepHttpsField, and the one that lets the
  // pane run the custom block's scripts, RunScriptsField.
  void setKeepHttps(bool keep);
  void setRunScripts(bool run);
  static constexpr int KeepHttpsField = FieldControls::Count;
  static constexpr int RunScriptsField = FieldControls::Count + 1;

  // Replacements of the design. Reading or writing a file throws Problem,
  // and the fields stay as they were.
  void startNew();                   // the defaults, without a file
  void open(const QString &path);    // a design file
  // The kept design at `path`, continued as it was kept: without a file,
  // unmodified until it changes, held by this window (KeptDesigns::Take()).
  // Throws Problem when another window has it open or it cannot be read.
  void openKept(const QString &path);
  // To `path`, now the design's file; a kept design saved is kept no more.
  void save(const QString &path);
  // Opens the design a window that did not close left in the journal at
  // `path`, as it was; false when another window took it first. A journal
  // that cannot be read is set aside, and the Problem says where.
  bool recover(const QString &path);
  // Back to what was saved: the design's file as it is on disk, or the
  // defaults for a design that never had one.
  void discardRecovery();
  // At the window's close: a design that never had a file is kept for the
  // next start (unless it is the defaults), a kept one it continues where it
  // was kept (rewritten only if it changed), any other as a kept design of
  // its own; then no journal stays. A design that cannot be kept keeps its
  // journal, so that the next start recovers it, and the Problem is thrown.
  void close();

  // Keeps a journal in `folder` from now on, after opening the most recent
  // design that a window which did not close left there. The problems are
  // those of journals that could not be read (each set aside).
  std::vector<Problem> startJournal(const QString &folder);

  // The designs on offer besides the one in the fields (FindDesignOffers()),
  // as last found: none before findOffers(). A kept design this window has
  // open is not among them.
  using Offer = DesignOffer;
  QList<Offer> offers() const { return found; }
  // Finds the designs on offer, off the window's thread (a folder scan, a
  // lock tried per journal and per held kept design, each read for what
  // tells it apart), and from then on again whenever they change: this
  // window's own acts, another window keeping, opening or discarding a kept
  // design. offersChanged() tells each new list. For after the window's
  // first frame.
  void findOffers();
  // A kept design, or one a crash left, removed on the seller's word.
  // Throws Problem when it cannot be (another window has it open).
  void discard(const Offer &offer);
  // Each of `offers` so, each on its own: one that cannot be stays, and
  // once the rest are gone the first such Problem is thrown.
  void discard(const QList<Offer> &offers);
  // A recent design that is no longer there leaves the list.
  void forgetRecent(const QString &path);

 signals:
  // The seller changed `fields` (indexes of FieldControls, KeepHttpsField
  // or RunScriptsField): by typing into one (`typed`), or in one act, a
  // change(), an undo or a redo.
  void edited(const QVector<int> &fields, bool typed);
  // The keep-https switch is now `keep`: set, undone, redone or replaced.
  void keepHttpsChanged(bool keep);
  // The run-scripts switch is now `run`, the same way.
  void runScriptsChanged(bool run);
  // Another design fills the fields: the defaults when `startedNew`.
  void replaced(bool startedNew);
  // The design's name or its modified state changed: once per replacement,
  // save or change of state.
  void stateChanged();
  // The designs on offer are found anew (offers()).
  void offersChanged();
  // A recovered design is open (discarding it is offered), or no longer.
  void recoveryChanged(bool open);
  // The journal left at `path` was opened; the journal takes it as its own.
  void recovered(const QString &path);
  // The design was closed as the seller chose: nothing is left to recover.
  void closed();
  // The journal could not be written, told once until it can be again.
  void journalFailed(const QString &reason);
  void journalWorks();

 private:
  void replace(const markup::TSearchBoxSettings &settings, bool clean, bool startedNew,
               const std::function<void()> &update);
  void fieldChanged(int index);
  void endRecovery();
  void gather(const std::function<void()> &act);
  struct Switch;
  static const Switch kSwitches[];
  void setSwitch(const Switch &turned, bool on);
  void turn(const Switch &turned, bool on);
  void refreshOffers();  // once findOffers() was asked for
  void offersFound(const QList<Offer> &offers);

  FieldControls *controls;
  DesignHistory *steps;
  design::DesignDocument current;
  QSet<int> unread;  // fields changed since the design last read them
  RecentDesigns recent;
  KeptDesigns kept;
  std::unique_ptr<KeptDesigns::Hold> continued;  // the kept design the fields continue
  DesignJournal *journal = nullptr;
  QString journalFolder;
  bool journalTrouble = false;
  bool recovering = false;
  bool replacing = false;
  QVector<int> *gathering = nullptr;  // a change(), an undo or a redo collects its fields here
  QList<Offer> found;
  QThreadPool finder;  // one thread: the offers are found one search at a time
  bool finding = false;
  bool findAgain = false;
  QFileSystemWatcher *keptWatcher = nullptr;  // made by the first findOffers()
};

#endif  // DESIGNER_SESSION_DESIGN_SESSION_H_
