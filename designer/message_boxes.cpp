#include "designer/message_boxes.h"

#include <QMessageBox>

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
