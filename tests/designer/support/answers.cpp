#include "answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Runs `action`; the first modal `Dialog` it opens goes to `answer` as soon
// as it shows, as a person would answer it.
template <typename Dialog>
void WhileAnswering(const std::function<void()> &action,
                    const std::function<void(Dialog *)> &answer) {
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      poll.stop();
      answer(dialog);
    }
  });
  poll.start();
  action();
  poll.stop();
}

}  // namespace

AnsweredBox AnswerMessageBox(const std::function<void()> &action,
                             QMessageBox::StandardButton button) {
  AnsweredBox answered;
  WhileAnswering<QMessageBox>(action, [&](QMessageBox *box) {
    answered.seen = true;
    answered.caption = box->windowTitle();
    answered.text = box->text();
    answered.icon = box->icon();
    answered.buttons = box->standardButtons();
    answered.owner = box->parentWidget();
    for (int standard = QMessageBox::FirstButton; standard <= QMessageBox::LastButton; standard <<= 1) {
      if (QAbstractButton *shown = box->button(QMessageBox::StandardButton(standard))) {
        answered.buttonTexts << shown->text();
      }
    }
    if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
      answered.okText = ok->text();
    }
    if (QAbstractButton *chosen = box->button(button)) {
      QTest::mouseClick(chosen, Qt::LeftButton);
    } else {
      box->reject();
    }
  });
  return answered;
}

QColor AnswerColorDialog(const std::function<void()> &open, const QColor &choice,
                         const std::function<void(QColorDialog *)> &during) {
  QColor preselected;
  WhileAnswering<QColorDialog>(open, [&](QColorDialog *dialog) {
    preselected = dialog->currentColor();
    if (during) {
      during(dialog);
    }
    if (choice.isValid()) {
      dialog->setCurrentColor(choice);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  return preselected;
}

QColor DoubleClickAndAnswer(QLineEdit *field, const QColor &choice) {
  return AnswerColorDialog([field] { QTest::mouseDClick(field, Qt::LeftButton); }, choice);
}
