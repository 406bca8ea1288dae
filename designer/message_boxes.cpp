#include "designer/message_boxes.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString ErrorBoxText(const QString &message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
    return message + QLatin1Char('.');
  }
  return message;
}

namespace {

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, QWidget *owner,
                                     const QString &caption, const QString &text) {
  auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, owner);
  box->setWindowModality(Qt::ApplicationModal);
  box->setTextFormat(Qt::PlainText);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget *owner, const QString &caption,
                                          const QString &text) {
  return MakeBox(QMessageBox::Critical, owner, caption, text);
}

std::unique_ptr<QMessageBox> MakeConfirmationBox(QWidget *owner, const QString &caption,
                                                 const QString &text) {
  return MakeBox(QMessageBox::NoIcon, owner, caption, text);
}

void MessageBoxes::showError(QWidget *owner, const QString &caption, const QString &text) {
  MakeErrorBox(owner, caption, text)->exec();
}

void MessageBoxes::showConfirmation(QWidget *owner, const QString &caption,
                                    const QString &text) {
  MakeConfirmationBox(owner, caption, text)->exec();
}

std::unique_ptr<QMessageBox> MakeProblemBox(QWidget *owner, const QString &caption, const QString &text,
                                            const QString &details) {
  auto box = MakeBox(QMessageBox::Warning, owner, caption, text);
  box->setDetailedText(details);
  return box;
}

void MessageBoxes::showProblem(QWidget *owner, const QString &caption, const QString &text,
                               const QString &details) {
  MakeProblemBox(owner, caption, text, details)->exec();
}

std::unique_ptr<QMessageBox> MakeSaveQuestionBox(QWidget *owner, const QString &caption,
                                                 const QString &text) {
  auto box = MakeBox(QMessageBox::Question, owner, caption, text);
  box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box->button(QMessageBox::Save)->setText(QStringLiteral("保存"));
  box->button(QMessageBox::Discard)->setText(QStringLiteral("不保存"));
  box->button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
  box->setDefaultButton(QMessageBox::Cancel);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

SaveChoice MessageBoxes::askToSave(QWidget *owner, const QString &caption, const QString &text) {
  switch (MakeSaveQuestionBox(owner, caption, text)->exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    default:
      return SaveChoice::Cancel;
  }
}

std::unique_ptr<QMessageBox> MakeDiscardQuestionBox(QWidget *owner, const QString &caption,
                                                    const QString &text, const QString &discard) {
  auto box = MakeBox(QMessageBox::Question, owner, caption, text);
  box->setStandardButtons(QMessageBox::Discard | QMessageBox::Cancel);
  box->button(QMessageBox::Discard)->setText(discard);
  box->button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
  box->setDefaultButton(QMessageBox::Cancel);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

bool MessageBoxes::askToDiscard(QWidget *owner, const QString &caption, const QString &text,
                                const QString &discard) {
  return MakeDiscardQuestionBox(owner, caption, text, discard)->exec() == QMessageBox::Discard;
}

QString FileDialogs::openFileName(QWidget *owner, const QString &caption, const QString &folder,
                                  const QString &filter) {
  return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString FileDialogs::saveFileName(QWidget *owner, const QString &caption, const QString &suggested,
                                  const QString &filter) {
  return QFileDialog::getSaveFileName(owner, caption, suggested, filter);
}
