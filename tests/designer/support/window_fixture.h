#ifndef TESTS_DESIGNER_SUPPORT_WINDOW_FIXTURE_H_
#define TESTS_DESIGNER_SUPPORT_WINDOW_FIXTURE_H_

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

#include "designer/Unitsousuokuang.h"
#include "designer/message_boxes.h"
#include "markup/commands.h"
#include "markup/settings.h"

class QLineEdit;
class QWebEngineView;
class QWidget;

// Records every box the window asks for and answers it at once: the
// question whether to save with the next of `saveAnswers`, the one whether
// to throw changes away with the next of `discardAnswers`, or cancelled
// when none is left.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  struct Box {
    QWidget *owner;
    QString caption;
    QString text;
  };
  void showError(QWidget *owner, const QString &caption, const QString &text) override;
  void showConfirmation(QWidget *owner, const QString &caption, const QString &text) override;
  void showProblem(QWidget *owner, const QString &caption, const QString &text,
                   const QString &details) override;
  SaveChoice askToSave(QWidget *owner, const QString &caption, const QString &text) override;
  bool askToDiscard(QWidget *owner, const QString &caption, const QString &text,
                    const QString &discard) override;

  struct Problem {
    QString text;
    QString details;
  };
  QList<Box> errors;
  QList<Problem> problems;
  QList<Box> confirmations;
  QList<Box> questions;
  QList<SaveChoice> saveAnswers;
  QList<bool> discardAnswers;  // no answer left: cancelled
};

// Answers the window's file dialogs with the next of `openAnswers` or
// `saveAnswers` (cancelled when none is left) and records what the save
// dialog suggested.
class RecordingFileDialogs : public FileDialogs {
 public:
  QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                       const QString &filter) override;
  QString saveFileName(QWidget *owner, const QString &caption, const QString &suggested,
                       const QString &filter) override;

  QStringList openAnswers;
  QStringList saveAnswers;
  QStringList suggested;
  QStringList folders;  // where the open dialog started
  QStringList filters;
};

// A fresh temporary directory as the current directory, the previous one
// restored on destruction.
class TemporaryCurrentDirectory {
 public:
  TemporaryCurrentDirectory();
  ~TemporaryCurrentDirectory();
  QString path() const { return directory.path(); }
  QString filePath(const QString &name) const { return directory.filePath(name); }

 private:
  QString previous;
  QTemporaryDir directory;
};

// A preview background that never answers, so no test depends on the network.
extern const QString TestPreviewBackground;

// The product's addresses with TestPreviewBackground.
DesignerAddresses TestAddresses();

// TestViewAsWritten(), PanePage()
//
// The view the windows under test show their previews in: the shop view,
// the program's default, or the page as written where ctest runs a test
// again with SEARCHBOX_TEST_PREVIEW_VIEW=asWritten. PanePage() gives the
// bytes the pane shows for a started preview in that view.
bool TestViewAsWritten();
QByteArray PanePage(const markup::PreviewStart &start);

// TestSettings
//
// What every window under test starts from: the settings a person's runs
// keep are kept away from the test's, and start empty but for the view of
// the test run (TestViewAsWritten()); the browser pane's module is the one
// this build made.
struct TestSettings {
  // With `livePreview`, the window starts with the live preview on, as it
  // does for a user who left it so.
  explicit TestSettings(bool livePreview = false);
};

// WindowFixture
//
// The window under test in a fresh current directory, its boxes recorded
// (useRealBoxes() restores the real ones), shown unless asked not to be,
// with the live preview off, so that the commands alone change the pane and
// the held code, unless asked for it.
struct WindowFixture {
  enum class Show { Now, Later };
  enum class Live { Off, On };
  explicit WindowFixture(const DesignerAddresses &addresses = TestAddresses(),
                         Show show = Show::Now, Live live = Live::Off);

  QLineEdit *field(const char *name);
  // Sets the text of an edit field, the combo box or the memo.
  void set(const char *name, const QString &text);
  void click(const char *button);
  void preview() { click("btntiaoshi"); }
  void useRealBoxes() { window.setMessageBoxes(nullptr); }
  // Switches the live preview as the user does, through its menu entry.
  void setLivePreview(bool on);
  // The text kept by one of the window's hidden holders.
  std::string holder(const char *name);
  std::string held() { return holder("mmosousuokuang"); }
  QString previewPath() const { return directory.filePath(QStringLiteral("files.html")); }
  // The browser pane's web view, or nullptr while it is not made yet.
  QWebEngineView *pane() const;
  // The address at which the pane shows the previews.
  QUrl previewUrl() const;

  TestSettings settings;
  TemporaryCurrentDirectory directory;
  RecordingMessageBoxes boxes;
  RecordingFileDialogs fileDialogs;
  Tfrmsousuokuang window;
};

// The window's fields read as the window reads them (the memo's lines joined
// by CR LF), for computing what its commands must produce.
markup::TSearchBoxSettings SettingsOfWindow(const QWidget *window);

#endif  // TESTS_DESIGNER_SUPPORT_WINDOW_FIXTURE_H_
