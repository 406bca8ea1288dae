#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "answers.h"
#include "designer/opening/startup.h"
#include "markup/read_integer.h"
#include "window_fixture.h"

// After a command stops at a field that is not a number, the user corrects
// that field: once the error box is closed it has the focus, its text
// selected, and the box's text is the failure's as ever.
class NumberErrorFocusTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void failingFieldTakesTheFocus_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    const char *numbers[] = {"edtwenbenkuan",  "edtanniukuan",  "cbbxiankuan", "edtwenbentukuan",
                             "edtzidingyigao", "edtdingbianju", "edtyoubianju"};
    for (const char *name : numbers) {
      QTest::addRow("%s, preview", name) << name << "btntiaoshi";
      QTest::addRow("%s, extract code", name) << name << "btntiqu";
    }
    QTest::addRow("edtgaodu, preview") << "edtgaodu" << "btntiaoshi";
  }
  void failingFieldTakesTheFocus() {
    QFETCH(QString, field);
    QFETCH(QString, button);
    WindowFixture f;
    f.useRealBoxes();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString text = QStringLiteral("12 px");
    f.set(qPrintable(field), text);
    f.field("edtdizhi")->setFocus();

    const AnsweredBox box = AnswerMessageBox([&] { f.click(qPrintable(button)); });
    QCOMPARE(box.text, QString::fromStdString(markup::InvalidIntegerMessage(text.toStdString())) +
                           QLatin1Char('.'));
    // A window manager gives the window back its activation once the box
    // has gone; the test platform has none to do it.
    f.window.activateWindow();
    QTRY_VERIFY(QApplication::focusWidget());
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), field);
    // The combo box keeps the focus for the line edit it types into.
    auto *combo = qobject_cast<QComboBox *>(focus);
    auto *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(focus);
    QVERIFY(edit);
    QCOMPARE(edit->selectedText(), text);
  }

  // Only the first failing field in the reading order takes the focus.
  void firstInReadingOrderWins() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.set("edtyoubianju", QStringLiteral("a"));
    f.set("edtanniukuan", QStringLiteral("b"));
    f.preview();
    QCOMPARE(QApplication::focusWidget(), f.field("edtanniukuan"));
  }
};

QTEST_MAIN(NumberErrorFocusTest)
#include "number_error_focus_test.moc"
