#ifndef DESIGNER_MESSAGE_BOXES_H_
#define DESIGNER_MESSAGE_BOXES_H_

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// ErrorBoxText()
//
// The text of the error box for a failure's message: the message with a full
// stop added when its last character sorts after ".".
//
// Example: ErrorBoxText("'x' is not a valid integer value") ends with
// "value.", ErrorBoxText("Done.") and ErrorBoxText("a-") come back unchanged.
QString ErrorBoxText(const QString &message);

// MakeErrorBox(), MakeConfirmationBox()
//
// The window's two modal boxes, owned by `owner`, with one OK button: the
// error box with the error icon, the confirmation without an icon.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget *owner, const QString &caption,
                                          const QString &text);
std::unique_ptr<QMessageBox> MakeConfirmationBox(QWidget *owner, const QString &caption,
                                                 const QString &text);

// MakeProblemBox()
//
// The box for a failure of the designer's own work (a design file, a save,
// a recovery): a warning owned by `owner` with one OK button, the seller's
// words in `text` and the technical reason behind a details button.
std::unique_ptr<QMessageBox> MakeProblemBox(QWidget *owner, const QString &caption, const QString &text,
                                            const QString &details);

// SaveChoice, MakeSaveQuestionBox()
//
// The question before changes to a design would be lost: a modal box owned
// by `owner` with the buttons 保存, 不保存 and 取消 (the default and the
// answer to Escape).
enum class SaveChoice { Save, Discard, Cancel };
std::unique_ptr<QMessageBox> MakeSaveQuestionBox(QWidget *owner, const QString &caption,
                                                 const QString &text);

// MakeDiscardQuestionBox()
//
// The question before changes are thrown away on purpose: a modal box owned
// by `owner` with the buttons `discard` and 取消 (the default and the answer
// to Escape).
std::unique_ptr<QMessageBox> MakeDiscardQuestionBox(QWidget *owner, const QString &caption,
                                                    const QString &text, const QString &discard);

// MessageBoxes
//
// How the window shows its modal boxes. The default runs the boxes above
// until the user dismisses them; tests put in their own to record and answer.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void showError(QWidget *owner, const QString &caption, const QString &text);
  virtual void showConfirmation(QWidget *owner, const QString &caption, const QString &text);
  virtual void showProblem(QWidget *owner, const QString &caption, const QString &text,
                           const QString &details);
  virtual SaveChoice askToSave(QWidget *owner, const QString &caption, const QString &text);
  // True when the user chose `discard`.
  virtual bool askToDiscard(QWidget *owner, const QString &caption, const QString &text,
                            const QString &discard);
};

// FileDialogs
//
// How the window asks for a design file's name, the open dialog starting in
// `folder`, the save dialog at `suggested`: Qt's own file dialogs by
// default; an empty name when the user cancels. Tests put in their own.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                               const QString &filter);
  virtual QString saveFileName(QWidget *owner, const QString &caption, const QString &suggested,
                               const QString &filter);
};

#endif  // DESIGNER_MESSAGE_BOXES_H_
