// 换成网上地址: the local images' dialog on its own, with fewer, as many
// and more addresses pasted than paths, and addresses typed or wrong.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "designer/local_images_dialog.h"

namespace {

// Each expected address list below has three entries, one per path. The last path has Chinese
// characters and a space, which must reach its cell as they are written.
const QStringList kPaths = {QStringLiteral("images/slice_01.jpg"), QStringLiteral("images/slice_02.jpg"),
                            QStringLiteral("images/切片 03.png")};

QString Address(int n) { return QStringLiteral("https://img.example.com/imgextra/%1.jpg").arg(n); }

}  // namespace

class LocalImagesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Before anything is pasted, addresses() already holds one empty string per path, so its index
  // is always the row's. OK stays disabled as long as every entry is empty.
  void listsThePathsInOrder() {
    LocalImagesDialog dialog(nullptr, kPaths);
    auto *list = dialog.findChild<QTableWidget *>(QStringLiteral("lstwangzhi"));
    QCOMPARE(list->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(list->item(row, 0)->text(), kPaths[row]);
      QVERIFY(!(list->item(row, 0)->flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(dialog.addresses(), QStringList({QString(), QString(), QString()}));
    QVERIFY(!dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
  }

  void fillsTheListFromPastedLines_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("summary");
    // Lines go to rows by position from the top. Two lines for three paths leave the last entry
    // empty, and the summary counts that row as kept.
    QTest::newRow("fewer") << Address(1) + QStringLiteral("\n") + Address(2)
                           << QStringList({Address(1), Address(2), QString()}) << QStringLiteral("将替换 2 张，保留 1 张。");
    // Blank lines are dropped before rows are assigned: the third address stands on the fifth line
    // of the text and still has to land in the third row.
    QTest::newRow("as many, blank lines and spaces")
        << QStringLiteral("  %1\r\n\n%2\n\n %3 \n").arg(Address(1), Address(2), Address(3))
        << QStringList({Address(1), Address(2), Address(3)}) << QStringLiteral("将替换 3 张，保留 0 张。");
    QTest::newRow("more") << QStringList({Address(1), Address(2), Address(3), Address(4)}).join('\n')
                          << QStringList({Address(1), Address(2), Address(3)})
                          << QStringLiteral("将替换 3 张，保留 0 张；多出 1 个地址，不会用到。");
    // A line that is no web address keeps its turn: row 0 stays empty and the second line goes to
    // row 1, rather than moving up. So 1 is replaced, 2 are kept and 1 is reported.
    QTest::newRow("one not a web address, one without its scheme")
        << QStringLiteral("images/slice_01.jpg\n//img.example.com/2.jpg")
        << QStringList({QString(), QStringLiteral("//img.example.com/2.jpg"), QString()})
        << QStringLiteral("将替换 1 张，保留 2 张；1 个地址不是网址，不会用到。");
  }

  void fillsTheListFromPastedLines() {
    QFETCH(QString, pasted);
    QFETCH(QStringList, addresses);
    QFETCH(QString, summary);
    LocalImagesDialog dialog(nullptr, kPaths);
    // The checks follow without an event loop in between, so list, summary and button must all be
    // up to date when setPlainText returns.
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmowangzhi"))->setPlainText(pasted);
    QCOMPARE(dialog.addresses(), addresses);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblwangzhi"))->text(), summary);
    // The joined addresses are empty only if every entry is, so OK is expected as soon as one row
    // has an address.
    QCOMPARE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled(),
             !addresses.join(QString()).isEmpty());
  }

  // An address typed into the list stands beside the pasted ones.
  void takesAnAddressTypedIntoTheList() {
    LocalImagesDialog dialog(nullptr, kPaths);
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmowangzhi"))->setPlainText(Address(1));
    // Column 1 holds the address, beside the path in column 0. Row 1 is skipped to show that a gap
    // between two filled rows stays a gap.
    dialog.findChild<QTableWidget *>(QStringLiteral("lstwangzhi"))->item(2, 1)->setText(Address(3));
    QCOMPARE(dialog.addresses(), QStringList({Address(1), QString(), Address(3)}));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblwangzhi"))->text(), QStringLiteral("将替换 2 张，保留 1 张。"));
  }

  void knowsAnImageAddress() {
    QVERIFY(IsImageAddress(QStringLiteral(" https://img.example.com/a.jpg ")));
    QVERIFY(IsImageAddress(QStringLiteral("http://img.example.com/a.jpg")));
    QVERIFY(IsImageAddress(QStringLiteral("//img.example.com/a.jpg")));
    QVERIFY(!IsImageAddress(QStringLiteral("images/a.jpg")));
    QVERIFY(!IsImageAddress(QStringLiteral("file:///C:/a.jpg")));
    // The right beginning is not enough: there is no host after the slashes.
    QVERIFY(!IsImageAddress(QStringLiteral("//")));
  }
};

QTEST_MAIN(LocalImagesDialogTest)
#include "local_images_dialog_test.moc"
