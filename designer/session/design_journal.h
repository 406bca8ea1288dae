#ifndef DESIGNER_SESSION_DESIGN_JOURNAL_H_
#define DESIGNER_SESSION_DESIGN_JOURNAL_H_

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

#include "design/design_file.h"

class DesignSession;
class QLockFile;

// DesignJournal
//
// A copy of the design a DesignSession holds, kept in the user's data folder
// while it differs from what is saved, so that a crash loses no more than
// the last fifth of a second of work (a second in a design of a large custom
// block). Each window keeps its own journal, `<id>.sbjournal`, locked by
// `<id>.sbjournal.lock` for as long as the window runs; a journal whose lock
// is stale was left by a window that did not close.
//
// The journal follows its session's own signals, as a swap file follows its
// document: an edit or a change of state of a modified design notes that
// the design changed, one that is no longer modified (saved, undone, replaced
// by another) or closed drops the journal, and a journal the session
// recovered becomes this one as it stands. Once a change rests IdleMsFor()
// the design's size (a fifth of a second; a second for a large design, whose
// copy on the window's thread would otherwise fall into every pause), or
// three seconds after the first change of a run of typing, it takes a
// snapshot of the design (the session's, what the window's thread must
// copy) and on a thread of its own makes the design out of it, with its file
// and the kept design it continues, and writes it, atomically, one write at
// a time.
//
// A journal that cannot be written (no data folder, a full disk, no
// permission) does not stop anything: each failure is told by failed(), the
// journal is tried again RetryMs later while the design still differs from
// what is saved, and wrote() tells each write that succeeded.
class DesignJournal : public QObject {
  Q_OBJECT

 public:
  DesignJournal(const QString &folder, DesignSession *session);
  // Waits for a write under way; the journal stays, as after a crash,
  // unless it was removed.
  ~DesignJournal() override;

  // Takes a new journal name and its lock, and follows the session's design
  // as it is now; false when the folder cannot be written, which later
  // writes try again.
  bool start();
  QString path() const { return journalPath; }

  static constexpr int IdleMs = 200;
  static constexpr int LargeIdleMs = 1000;
  static constexpr qsizetype LargeDesign = 256 * 1024;  // characters
  static constexpr int IdleMsFor(qsizetype characters) { return characters < LargeDesign ? IdleMs : LargeIdleMs; }
  static constexpr int LongestMs = 3000;
  static constexpr int RetryMs = 5000;

  // Journals in `folder` left by windows that did not close, most recent
  // first. A journal of a running window is not among them.
  static QStringList Stale(const QString &folder);
  // The folder journals are kept in, in the user's data folder.
  static QString Folder();

  // A journal of another window, locked while it is read or set aside, so
  // that two windows starting at once never both take it.
  class Left {
   public:
    explicit Left(const QString &path);
    ~Left();
    bool taken() const;
    // The design it holds; throws std::runtime_error when it cannot be read.
    design::Journal read() const;
    // Puts it aside under a name no journal has, and returns that name.
    QString setAside() const;
    void remove() const;

   private:
    QString journal;
    std::unique_ptr<QLockFile> lock;
  };

 signals:
  // A write failed; `reason` says why.
  void failed(const QString &reason);
  // A write succeeded.
  void wrote();

 private:
  using Maker = std::function<design::Journal()>;
  Maker snapshot() const;
  void follow();
  // `characters`: about how large the design is, its custom code mostly.
  void changed(qsizetype characters);
  void remove();
  // Takes the journal a window that did not close left at `left` (locked by
  // the session) as this one's, as it stands, without writing it anew;
  // `left` stays where it is when it cannot.
  void adopt(const QString &left);
  bool takeLock(QString *reason);
  void write();
  void written(const QString &error);

  QString folder;
  QString journalPath;
  DesignSession *session;
  std::unique_ptr<QLockFile> lock;
  QTimer idle;
  QTimer longest;
  QTimer retry;
  QThreadPool writer;  // one thread: writes and removals in the order asked
  bool writing = false;
  bool dirty = false;
  bool wanted = false;  // the design differs from what is saved: a journal should be there
  bool exists = false;  // a journal was written and not removed since
};

#endif  // DESIGNER_SESSION_DESIGN_JOURNAL_H_
