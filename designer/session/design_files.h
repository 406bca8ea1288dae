#ifndef DESIGNER_SESSION_DESIGN_FILES_H_
#define DESIGNER_SESSION_DESIGN_FILES_H_

#include <QString>
#include <QStringList>

#include "design/design_file.h"
#include "markup/settings.h"

// ReadDesignFile(), WriteDesignFile()
//
// A design file read for the window, with the design library's rules, or
// written in its format. Both throw Problem, saying in the seller's words
// which file and what to do, with the library's or the system's reason in
// its details; a failed write leaves the file as it was, since the new text
// replaces it only once it is whole.
markup::TSearchBoxSettings ReadDesignFile(const QString &path);
void WriteDesignFile(const QString &path, const markup::TSearchBoxSettings &settings);

// ReadJournalFile(), WriteJournalFile()
//
// The same for the journal a window keeps of its design while it is edited.
design::Journal ReadJournalFile(const QString &path);
void WriteJournalFile(const QString &path, const design::Journal &journal);

// DesignExtension(), DesignFileFilter()
//
// The name extension the designer gives design files (without the dot), and
// the file dialogs' filter: design files, then all files.
QString DesignExtension();
QString DesignFileFilter();

// RecentDesigns
//
// The designs opened or saved last, most recent first, at most Limit,
// remembered between runs.
class RecentDesigns {
 public:
  static constexpr int Limit = 8;
  QStringList paths() const;
  void add(const QString &path);
  void remove(const QString &path);

  // The folder a design was last opened from or saved to; empty before.
  QString lastFolder() const;
};

#endif  // DESIGNER_SESSION_DESIGN_FILES_H_
