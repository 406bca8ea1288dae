#include "designer/text_holder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TTextHolder::TTextHolder(const QString &name, QObject *parent) : QObject(parent) {
  setObjectName(name);
}

void TTextHolder::copyToClipboard() const {
  if (heldText.empty()) {
    return;
  }
  auto *mime = new QMimeData;
  mime->setText(QString::fromStdString(heldText));
  mime->setData(QStringLiteral("text/plain;charset=utf-8"),
                QByteArray(heldText.data(), static_cast<qsizetype>(heldText.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}
