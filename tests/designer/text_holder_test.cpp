#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "designer/text_holder.h"
#include "readers.h"

class TextHolderTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsTheTextVerbatim() {
    TTextHolder holder(QStringLiteral("mmosousuokuang"));
    QCOMPARE(holder.objectName(), QStringLiteral("mmosousuokuang"));
    QVERIFY(holder.text().empty());
    const std::string text = "<div>\r\n热搜：\r\n\rlone CR\nlone LF\r\n";
    holder.setText(text);
    QCOMPARE(holder.text(), text);
  }

  void copiesTheExactBytesAsPlainText() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    TTextHolder holder(QStringLiteral("mmozongdaima"));
    const std::string text = "<a href=\"x\">热搜</a>\r\nline two\r\n";
    holder.setText(text);
    holder.copyToClipboard();
    QCOMPARE(clipboard->text(), QString::fromUtf8(Bytes(text)));
    QVERIFY(clipboard->mimeData()->hasText());
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("text/plain;charset=utf-8")), Bytes(text));
  }

  void copiesNothingWhenEmpty() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("kept\r\n"));
    TTextHolder holder(QStringLiteral("mmosousuokuang"));
    holder.copyToClipboard();
    QCOMPARE(clipboard->text(), QStringLiteral("kept\r\n"));
  }
};

QTEST_MAIN(TextHolderTest)
#include "text_holder_test.moc"
