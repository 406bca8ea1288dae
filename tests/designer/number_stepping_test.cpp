// The number fields stepped with Up and Down and the wheel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "designer/opening/startup.h"
#include "window_fixture.h"

namespace {

// The editor of a field that takes its keys: a line edit, or the combo
// box's.
QLineEdit *Editor(WindowFixture &f, const char *name) {
  if (auto *combo = f.window.findChild<QComboBox *>(QLatin1String(name))) {
    return combo->lineEdit();
  }
  return f.field(name);
}

// A wheel turned by `notches` (an eighth of one is 15 degrees) over `widget`.
void Wheel(QWidget *widget, double notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, qRound(notches * 120)), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

QUndoStack *Steps(WindowFixture &f) { return f.window.findChild<DesignSession *>()->history()->stack(); }

}  // namespace

class NumberSteppingTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  // Up adds 1, Down takes 1, Shift makes it 10, in every number field; the
  // run is one step, which one undo takes back.
  void upAndDownStepEveryNumberField_data() {
    QTest::addColumn<QString>("field");
    for (const char *name : {"edtwenbenkuan", "edtanniukuan", "cbbxiankuan", "edtwenbentukuan", "edtgaodu",
                             "edtzidingyikuan", "edtzidingyigao", "edtyoubianju", "edtdingbianju"}) {
      QTest::newRow(name) << name;
    }
  }
  void upAndDownStepEveryNumberField() {
    QFETCH(QString, field);
    WindowFixture f;
    QLineEdit *editor = Editor(f, qPrintable(field));
    const int start = editor->text().toInt();
    const int steps = Steps(f)->count();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(editor->text(), QString::number(start + 1));
    QTest::keyClick(editor, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->text(), QString::number(start + 9));
    QCOMPARE(Steps(f)->count(), steps + 1);
    QCOMPARE(Steps(f)->undoText(), QStringLiteral("修改") + FieldControls::Caption(FieldControls::IndexOf(field.toStdString())));
    f.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
    QCOMPARE(editor->text(), QString::number(start));
  }

  // The wheel steps the field that has the focus, a notch at a time, and
  // leaves any other alone.
  void theWheelStepsTheFocusedField() {
    WindowFixture f;
    QLineEdit *width = f.field("edtwenbenkuan");
    QLineEdit *height = f.field("edtgaodu");
    width->setFocus();
    QTRY_VERIFY(width->hasFocus());
    Wheel(width, 1);
    QCOMPARE(width->text(), QStringLiteral("201"));
    Wheel(width, -1, Qt::ShiftModifier);
    QCOMPARE(width->text(), QStringLiteral("191"));
    Wheel(width, 0.5);
    QCOMPARE(width->text(), QStringLiteral("191"));
    Wheel(width, 0.5);
    QCOMPARE(width->text(), QStringLiteral("192"));
    Wheel(height, 1);
    QCOMPARE(height->text(), QStringLiteral("35"));
  }

  // A field holding no whole number, or one an int cannot hold, is left as
  // it is.
  void aFieldWithoutAWholeNumberIsLeftAlone_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("unit") << "36px";
    QTest::newRow("empty") << "";
    QTest::newRow("hexadecimal") << "$1F";
    QTest::newRow("spaces") << " 35";
    QTest::newRow("past an int") << "2147483648";
    QTest::newRow("full-width digits") << QStringLiteral("３５");
  }
  void aFieldWithoutAWholeNumberIsLeftAlone() {
    QFETCH(QString, text);
    WindowFixture f;
    QLineEdit *height = f.field("edtgaodu");
    f.set("edtgaodu", text);
    height->setFocus();
    QTest::keyClick(height, Qt::Key_Up);
    Wheel(height, 1);
    QCOMPARE(height->text(), text);
  }

  // The ends of an int hold; a negative margin steps as any number.
  void stepsStopAtTheEndsOfAnInt() {
    WindowFixture f;
    QLineEdit *right = f.field("edtyoubianju");
    f.set("edtyoubianju", QStringLiteral("2147483640"));
    right->setFocus();
    QTest::keyClick(right, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(right->text(), QStringLiteral("2147483647"));
    f.set("edtyoubianju", QStringLiteral("-3"));
    QTest::keyClick(right, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(right->text(), QStringLiteral("-13"));
  }

  // The live preview follows the steps: the held search box takes the new
  // width.
  void theLivePreviewFollows() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, WindowFixture::Live::On);
    QLineEdit *width = f.field("edtwenbenkuan");
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Up, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(f.held().find("width:210px") != std::string::npos, 20000);
  }
};

QTEST_MAIN(NumberSteppingTest)
#include "number_stepping_test.moc"
