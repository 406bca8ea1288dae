#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

#include "answers.h"
#include "designer/Unitsousuokuang.h"
#include "designer/opening/startup.h"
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
    // The code stays readable on its swatch: black or white, whichever
    // contrasts more; the hot words' square is a swatch alone, its code in
    // the swatch's colour rather than clipped.
    QTest::addColumn<QColor>("textColor");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("colour scheme, pure red") << "edtsexi" << QColor(255, 0, 0) << "#FF0000" << black;
    QTest::newRow("keyword colour, small channels") << "edtguanjianzise" << QColor(1, 2, 3) << "#010203" << white;
    QTest::newRow("hot-word colour, black") << "edtrecise" << QColor(0, 0, 0) << "#000000" << black;
    QTest::newRow("hot-word colour, yellow") << "edtrecise" << QColor(255, 255, 0) << "#FFFF00" << QColor(Qt::yellow);
    QTest::newRow("input background, white") << "edtwenbense" << QColor(255, 255, 255) << "#FFFFFF" << black;
    QTest::newRow("caption colour") << "edtwenzise" << QColor(255, 51, 0) << "#FF3300" << black;
    QTest::newRow("dark blue") << "edtsexi" << QColor(0, 0, 139) << "#00008B" << white;
    QTest::newRow("mid grey, darker side") << "edtsexi" << QColor(110, 110, 110) << "#6E6E6E" << white;
    QTest::newRow("mid grey, lighter side") << "edtsexi" << QColor(130, 130, 130) << "#828282" << black;
  }
  void confirmedColorPaintsTheField() {
    QFETCH(QString, field);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QFETCH(QColor, textColor);
    WindowFixture f;
    QLineEdit *edit = f.field(qPrintable(field));
    const QColor before = QColor::fromString(edit->text());
    edit->setSelection(1, 2);
    QCOMPARE(DoubleClickAndAnswer(edit, color), before);
    const Look look = LookOf(edit);
    QCOMPARE(look.text, text);
    QCOMPARE(look.base, color);
    QCOMPARE(look.textColor, textColor);
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void cancelChangesNothing() {
    WindowFixture f;
    QLineEdit *edit = f.field("edtguanjianzise");
    const Look before = LookOf(edit);
    QCOMPARE(DoubleClickAndAnswer(edit, QColor()), QColor(204, 204, 204));
    const Look after = LookOf(edit);
    QCOMPARE(after.text, QStringLiteral("#ccc"));
    QCOMPARE(after.base, before.base);
    QCOMPARE(after.textColor, before.textColor);
    QCOMPARE(DoubleClickAndAnswer(edit, QColor()), QColor(204, 204, 204));
  }

  // At the field's colour where it holds one, else at the last confirmed.
  void dialogOpensAtTheFieldsColour() {
    WindowFixture f;
    const QColor picked(18, 52, 86);
    DoubleClickAndAnswer(f.field("edtwenzise"), picked);
    QCOMPARE(DoubleClickAndAnswer(f.field("edtrecise"), QColor()), QColor(Qt::black));
    QCOMPARE(f.field("edtrecise")->text(), QStringLiteral("#000"));
    f.field("edtsexi")->setText(QStringLiteral("no colour"));
    QCOMPARE(DoubleClickAndAnswer(f.field("edtsexi"), QColor()), picked);
  }

  // Undo and an opened design paint the field as a pick does, the code
  // readable on it.
  void undoAndOpenedDesignsKeepTheCodeReadable() {
    WindowFixture f;
    QLineEdit *edit = f.field("edtguanjianzise");
    DoubleClickAndAnswer(edit, QColor(0, 0, 139));
    QCOMPARE(LookOf(edit).textColor, QColor(Qt::white));
    f.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
    QCOMPARE(LookOf(edit).text, QStringLiteral("#ccc"));
    QCOMPARE(LookOf(edit).base, QColor(204, 204, 204));
    QCOMPARE(LookOf(edit).textColor, QColor(Qt::black));

    const QString path = f.directory.filePath(QStringLiteral("white.sbdesign"));
    f.field("edtsexi")->setText(QStringLiteral("#fff"));
    f.fileDialogs.saveAnswers << path;
    f.window.findChild<QAction *>(QStringLiteral("Nlingcun"))->trigger();
    WindowFixture other;
    other.window.openDesignFile(path);
    QCOMPARE(LookOf(other.field("edtsexi")).base, QColor(Qt::white));
    QCOMPARE(LookOf(other.field("edtsexi")).textColor, QColor(Qt::black));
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
