#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

#include "answers.h"
#include "designer/Unitsousuokuang.h"
#include "designer/startup.h"
#include "window_fixture.h"

namespace {

struct Look {
  QString text;
  QColor base;
  QColor textColor;
};

Look LookOf(QLineEdit *field) {
  return {field->text(), field->palette().color(QPalette::Base),
          field->palette().color(QPalette::Text)};
}

}  // namespace

class ColorFieldTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void confirmedColorPaintsTheField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("colour scheme, pure red") << "edtsexi" << QColor(255, 0, 0) << "#FF0000";
    QTest::newRow("keyword colour, small channels") << "edtguanjianzise" << QColor(1, 2, 3) << "#010203";
    QTest::newRow("hot-word colour, black") << "edtrecise" << QColor(0, 0, 0) << "#000000";
    QTest::newRow("input background, white") << "edtwenbense" << QColor(255, 255, 255) << "#FFFFFF";
    QTest::newRow("caption colour") << "edtwenzise" << QColor(255, 51, 0) << "#FF3300";
  }
  void confirmedColorPaintsTheField() {
    QFETCH(QString, field);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    WindowFixture f;
    QLineEdit *edit = f.field(qPrintable(field));
    edit->setSelection(1, 2);
    QCOMPARE(DoubleClickAndAnswer(edit, color), QColor(Qt::black));
    const Look look = LookOf(edit);
    QCOMPARE(look.text, text);
    QCOMPARE(look.base, color);
    QCOMPARE(look.textColor, color);
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void cancelChangesNothing() {
    WindowFixture f;
    QLineEdit *edit = f.field("edtguanjianzise");
    const Look before = LookOf(edit);
    QCOMPARE(DoubleClickAndAnswer(edit, QColor()), QColor(Qt::black));
    const Look after = LookOf(edit);
    QCOMPARE(after.text, QStringLiteral("#ccc"));
    QCOMPARE(after.base, before.base);
    QCOMPARE(after.textColor, before.textColor);
    QCOMPARE(DoubleClickAndAnswer(edit, QColor()), QColor(Qt::black));
  }

  void dialogOpensAtTheLastConfirmedColorFromAnyField() {
    WindowFixture f;
    const QColor picked(18, 52, 86);
    DoubleClickAndAnswer(f.field("edtwenzise"), picked);
    QCOMPARE(DoubleClickAndAnswer(f.field("edtrecise"), QColor()), picked);
    QCOMPARE(f.field("edtrecise")->text(), QStringLiteral("#000"));
    QCOMPARE(DoubleClickAndAnswer(f.field("edtsexi"), QColor()), picked);
  }

  void typedTextKeepsTheLookAndReachesTheMarkup() {
    WindowFixture f;
    QLineEdit *edit = f.field("edtsexi");
    DoubleClickAndAnswer(edit, QColor(0, 128, 0));
    edit->setText(QStringLiteral("red"));
    QCOMPARE(LookOf(edit).base, QColor(0, 128, 0));
    f.preview();
    QVERIFY(f.held().find("border:red 0px solid") != std::string::npos);
  }

  void otherFieldsDoNotOpenTheDialog() {
    WindowFixture f;
    bool opened = false;
    QTimer::singleShot(0, &f.window, [&] {
      if (auto *dialog = QApplication::activeModalWidget()) {
        opened = true;
        dialog->close();
      }
    });
    QTest::mouseDClick(f.field("edtreci"), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(!opened);
  }
};

QTEST_MAIN(ColorFieldTest)
#include "color_field_test.moc"
