#include "designer/local_images_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "designer/zone_link_dialog.h"

namespace {

constexpr int kPath = 0;
constexpr int kAddress = 1;

}  // namespace

bool IsImageAddress(const QString &text) {
  const QString address = text.trimmed();
  return IsZoneLink(address) || (address.startsWith(QLatin1String("//")) && IsZoneLink(QStringLiteral("https:") + address));
}

LocalImagesDialog::LocalImagesDialog(QWidget *owner, const QStringList &paths) : QDialog(owner) {
  setObjectName(QStringLiteral("dlgwangzhi"));
  setWindowTitle(QStringLiteral("换成网上地址"));
  auto *intro = new QLabel(
      QStringLiteral("代码里有 %1 张图片指向你电脑上的文件，买家看不到。请先把它们上传到图片空间，"
                     "再把网上地址按代码里的顺序粘贴在下面，每行一个；也可以在表格里逐个填写。没有地址的图片保持原样。")
          .arg(paths.size()),
      this);
  intro->setWordWrap(true);
  pasted = new QPlainTextEdit(this);
  pasted->setObjectName(QStringLiteral("mmowangzhi"));
  pasted->setPlaceholderText(QStringLiteral("https://img.example.com/slice_01.jpg\nhttps://img.example.com/slice_02.jpg"));
  pasted->setLineWrapMode(QPlainTextEdit::NoWrap);
  pasted->setTabChangesFocus(true);
  list = new QTableWidget(static_cast<int>(paths.size()), 2, this);
  list->setObjectName(QStringLiteral("lstwangzhi"));
  list->setHorizontalHeaderLabels({QStringLiteral("本地图片"), QStringLiteral("→ 网上地址")});
  list->horizontalHeader()->setSectionResizeMode(kPath, QHeaderView::ResizeToContents);
  list->horizontalHeader()->setSectionResizeMode(kAddress, QHeaderView::Stretch);
  list->verticalHeader()->setVisible(true);
  for (int row = 0; row < paths.size(); ++row) {
    auto *path = new QTableWidgetItem(paths[row]);
    path->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    list->setItem(row, kPath, path);
    list->setItem(row, kAddress, new QTableWidgetItem);
  }
  summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("lblwangzhi"));
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Named as the window's own questions name theirs, whatever Qt's
  // translation the system has.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("替换"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(pasted, 1);
  layout->addWidget(list, 2);
  layout->addWidget(summary);
  layout->addWidget(buttons);
  resize(720, 480);
  connect(pasted, &QPlainTextEdit::textChanged, this, &LocalImagesDialog::paste);
  connect(list, &QTableWidget::itemChanged, this, &LocalImagesDialog::count);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pasted->setFocus();
  count();
}

void LocalImagesDialog::paste() {
  QStringList lines;
  for (const QString &line : pasted->toPlainText().split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  extra = std::max(0, static_cast<int>(lines.size()) - list->rowCount());
  const QSignalBlocker quiet(list);
  for (int row = 0; row < list->rowCount(); ++row) {
    list->item(row, kAddress)->setText(row < lines.size() ? lines[row] : QString());
  }
  count();
}

void LocalImagesDialog::count() {
  int replaced = 0;
  int wrong = 0;
  const QSignalBlocker quiet(list);
  for (int row = 0; row < list->rowCount(); ++row) {
    QTableWidgetItem *address = list->item(row, kAddress);
    const bool given = !address->text().trimmed().isEmpty();
    const bool usable = IsImageAddress(address->text());
    replaced += usable;
    wrong += given && !usable;
    address->setForeground(given && !usable ? QColor(0xc0, 0x00, 0x00) : palette().color(QPalette::Text));
    address->setToolTip(given && !usable ? QStringLiteral("不是网址：这张图片保持原样") : QString());
  }
  QString text = QStringLiteral("将替换 %1 张，保留 %2 张").arg(replaced).arg(list->rowCount() - replaced);
  if (wrong > 0) text += QStringLiteral("；%1 个地址不是网址，不会用到").arg(wrong);
  if (extra > 0) text += QStringLiteral("；多出 %1 个地址，不会用到").arg(extra);
  summary->setText(text + QStringLiteral("。"));
  buttons->button(QDialogButtonBox::Ok)->setEnabled(replaced > 0);
}

QStringList LocalImagesDialog::addresses() const {
  QStringList addresses;
  for (int row = 0; row < list->rowCount(); ++row) {
    const QString address = list->item(row, kAddress)->text().trimmed();
    addresses << (IsImageAddress(address) ? address : QString());
  }
  return addresses;
}

std::optional<QStringList> LocalImageDialogs::askForAddresses(QWidget *owner, const QStringList &paths) {
  LocalImagesDialog dialog(owner, paths);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.addresses();
}
