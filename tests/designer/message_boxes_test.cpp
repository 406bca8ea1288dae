#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "designer/message_boxes.h"

class MessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void errorTextGainsAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'x' is not a valid integer value"
                            << "'x' is not a valid integer value.";
    QTest::newRow("full stop") << "Stream write error." << "Stream write error.";
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    QTest::newRow("dash sorts before") << "a-" << "a-";
    QTest::newRow("exclamation sorts before") << "done!" << "done!";
    QTest::newRow("apostrophe sorts before") << "'x'" << "'x'";
    QTest::newRow("blank sorts before") << "ends in blank " << "ends in blank ";
    QTest::newRow("wide character") << QStringLiteral("失败") << QStringLiteral("失败.");
    QTest::newRow("empty") << "" << "";
  }
  void errorTextGainsAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  void boxesAreModalWithOneOkButton_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << true << int(QMessageBox::Critical);
    QTest::newRow("confirmation") << false << int(QMessageBox::NoIcon);
  }
  void boxesAreModalWithOneOkButton() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    QWidget owner;
    const QString text = QStringLiteral("<b>x</b> 1 < 2");
    std::unique_ptr<QMessageBox> box =
        error ? MakeErrorBox(&owner, QStringLiteral("温馨提示"), text)
              : MakeConfirmationBox(&owner, QStringLiteral("提示信息"), text);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->windowTitle(), error ? QStringLiteral("温馨提示") : QStringLiteral("提示信息"));
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->parentWidget(), &owner);
    QVERIFY(box->windowModality() != Qt::NonModal);
  }
};

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
