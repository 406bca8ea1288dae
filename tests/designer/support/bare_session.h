#ifndef TESTS_DESIGNER_SUPPORT_BARE_SESSION_H_
#define TESTS_DESIGNER_SUPPORT_BARE_SESSION_H_

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

#include "design/design_file.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "window_fixture.h"

// BareForm
//
// A form with one control per field, of the kind the window has, named as
// the window's fields, filled with the defaults: no window, no pane.
class BareForm : public QWidget {
 public:
  BareForm();

  QLineEdit *edit(const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); }
  // Typed as the seller types: a step of the history.
  void type(const char *name, const QString &text) { edit(name)->setText(text); }

  FieldControls *fields;
};

// BareSession
//
// A session over a bare form, with a data folder of its own for the journal
// (`data`) unless it is given one to share with another session. The kept
// designs are the test program's own, as TestSettings, made before it, left
// them: sessions made one after the other share them.
struct BareSession {
  explicit BareSession(const QString &sharedData = QString());

  void startJournal() { problems = session.startJournal(journals()); }
  QString journals() const { return QDir(dataPath).filePath(QStringLiteral("journal")); }
  // The journal files this session or another left.
  QStringList journalFiles() const;
  // The text of the one journal, or nothing when there is not exactly one.
  QString journalText() const;
  // Finds the offers and waits for them.
  QList<DesignSession::Offer> foundOffers();

  QTemporaryDir data;
  QString dataPath;
  BareForm form;
  DesignSession session;
  std::vector<Problem> problems;
};

// LeaveJournal()
//
// A journal such as a window that was killed leaves: the file, no lock held.
void LeaveJournal(const QString &folder, const QString &name, const design::Journal &journal);

#endif  // TESTS_DESIGNER_SUPPORT_BARE_SESSION_H_
