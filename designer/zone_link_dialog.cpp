#include "designer/zone_link_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

bool IsZoneLink(const QString &text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

ZoneLinkDialog::ZoneLinkDialog(QWidget *owner, const QString &shopAddress) : QDialog(owner) {
  setObjectName(QStringLiteral("dlgrequ"));
  setWindowTitle(QStringLiteral("添加热区"));
  address = new QLineEdit(shopAddress, this);
  address->setObjectName(QStringLiteral("edtlianjie"));
  address->setMinimumWidth(360);
  title = new QLineEdit(this);
  title->setObjectName(QStringLiteral("edtbiaoti"));
  title->setPlaceholderText(QStringLiteral("可不填"));
  problem = new QLabel(QStringLiteral("请填写以 http:// 或 https:// 开头的网址"), this);
  problem->setObjectName(QStringLiteral("lbltishi"));
  problem->setStyleSheet(QStringLiteral("color: #c00;"));
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Named as the window's own questions name theirs, whatever Qt's
  // translation the system has.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("链接："), address);
  form->addRow(QStringLiteral("标题："), title);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem);
  layout->addWidget(buttons);
  connect(address, &QLineEdit::textChanged, this, &ZoneLinkDialog::check);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The shop's address starts the link: the seller types its page after it.
  address->setFocus();
  address->end(false);
  check();
}

ZoneLink ZoneLinkDialog::link() const { return {address->text().trimmed(), title->text()}; }

void ZoneLinkDialog::check() {
  const bool ok = IsZoneLink(address->text());
  buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
  problem->setVisible(!ok);
}

std::optional<ZoneLink> LinkDialogs::askForLink(QWidget *owner, const QString &shopAddress) {
  ZoneLinkDialog dialog(owner, shopAddress);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.link();
}
