#ifndef TESTS_DESIGNER_SUPPORT_ANSWERS_H_
#define TESTS_DESIGNER_SUPPORT_ANSWERS_H_

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QColorDialog;
class QLineEdit;
class QWidget;

// AnsweredBox, AnswerMessageBox()
//
// Runs `action` and answers the first modal message box it opens with
// `button`, as a person would click it. Gives what the box showed; `seen`
// is false when no box opened.
struct AnsweredBox {
  bool seen = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QStringList buttonTexts;  // in the order of the standard buttons' values
  QString okText;           // the OK button's caption, in the user's language
  QWidget *owner = nullptr;
};
AnsweredBox AnswerMessageBox(const std::function<void()> &action,
                             QMessageBox::StandardButton button = QMessageBox::Ok);

// AnswerColorDialog()
//
// Runs `open` and answers the colour dialog it opens: `during` sees it open
// (and may act as the user), then it is confirmed with `choice` or, when
// `choice` is invalid, cancelled. Gives the colour the dialog opened at, or
// an invalid colour when no dialog opened.
QColor AnswerColorDialog(const std::function<void()> &open, const QColor &choice,
                         const std::function<void(QColorDialog *)> &during = {});

// DoubleClickAndAnswer()
//
// A double-click on `field`, answering the colour dialog it opens as above.
QColor DoubleClickAndAnswer(QLineEdit *field, const QColor &choice);

#endif  // TESTS_DESIGNER_SUPPORT_ANSWERS_H_
