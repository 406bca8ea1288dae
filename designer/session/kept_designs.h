#ifndef DESIGNER_SESSION_KEPT_DESIGNS_H_
#define DESIGNER_SESSION_KEPT_DESIGNS_H_

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

#include "markup/settings.h"

class QLockFile;

// KeptDesigns
//
// The designs a seller made and closed without ever saving them, each kept
// as a design file of its own, `<id>.sbdesign`, in `folder` (Folder(), in
// the user's data folder), until the seller saves it to a file or discards
// it: keeping one never replaces another. A window that has one open holds
// it, by the lock file `<id>.sbdesign.lock` beside it, so that no other
// window lists or opens it meanwhile; a lock left by a window that did not
// close is stale and holds nothing. The files may come from elsewhere (a
// copied data folder): nothing here reads them.
//
// Example: keep(a) then keep(b) gives two paths; list() names b's first,
// and neither while a window holds it.
class KeptDesigns {
 public:
  explicit KeptDesigns(QString folder) : where(std::move(folder)) {}

  // The folder the designer keeps them in, in the user's data folder.
  static QString Folder();
  // Where the designer kept its one design kept unsaved before, which the
  // first start takes over (takeOver()).
  static QString SinglePlace();
  // Whether `name` can be a kept design's file name: a name of a file in
  // the folder, no path, with the design extension.
  static bool IsEntryName(const QString &name);

  QString folder() const { return where; }

  // A kept design: its file and when it was last kept.
  struct Entry {
    QString path;
    QDateTime time;
  };
  // Those no running window holds, the most recently kept first.
  QList<Entry> list() const;

  // `settings` kept as a design of its own; its path. Throws Problem.
  QString keep(const markup::TSearchBoxSettings &settings) const;
  // The file at `path` taken in as a kept design of its own, moved (renamed)
  // or, unless `move`, copied, with the time it was written; false when it
  // could not be.
  bool takeOver(const QString &path, bool move) const;

  // The lock of a window that has a kept design open: released when it is
  // destroyed.
  class Hold {
   public:
    explicit Hold(const QString &path);
    ~Hold();
    bool held() const;
    QString path() const { return design; }

   private:
    QString design;
    std::unique_ptr<QLockFile> lock;
  };
  // The hold of the design at `path`, or nullptr while another window holds
  // it.
  static std::unique_ptr<Hold> Take(const QString &path);

  // Writes `settings` into the design held by `hold`, as it is kept now.
  // Throws Problem.
  static void Rewrite(const Hold &hold, const markup::TSearchBoxSettings &settings);
  // Removes the design held by `hold`, on the seller's word. Throws Problem
  // when it stays.
  static void Discard(const Hold &hold);

 private:
  QString where;
};

#endif  // DESIGNER_SESSION_KEPT_DESIGNS_H_
