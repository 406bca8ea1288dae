#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>

#include "answers.h"
#include "designer/opening/startup.h"
#include "designer/session/text_change.h"
#include "window_fixture.h"

namespace {

QAction *Action(WindowFixture &f, const char *name) {
  return f.window.findChild<QAction *>(QLatin1String(name));
}

// Text as an input method commits it, the way Chinese is typed.
void Commit(QWidget *widget, const QString &text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// Typed as the user types: the field gets the focus first, the way a click
// gives it, so that leaving it ends the step.
void Type(WindowFixture &f, const char *name, const QString &text) {
  QLineEdit *field = f.field(name);
  field->setFocus(Qt::MouseFocusReason);
  field->end(false);
  Commit(field, text);
}

void PressOn(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget, key, modifiers);
}

}  // namespace

Q_DECLARE_METATYPE(TextChange)

class UndoTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void differenceAndComposition_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("inserted");
    // Each row: two edits in a row, and the one edit they make together.
    QTest::newRow("typing at the end") << "ab" << "abc" << "abcd" << 2 << "" << "cd";
    QTest::newRow("typing, then a backspace") << "ab" << "abc" << "ab" << 2 << "" << "";
    QTest::newRow("apart, the text between kept") << "abcdef" << "Xbcdef" << "XbcdeY" << 0 << "abcdef"
                                                  << "XbcdeY";
    QTest::newRow("second before the first") << "abcdef" << "abcdXf" << "aYbcdXf" << 1 << "bcde"
                                             << "YbcdX";
    QTest::newRow("repeated letters") << "aaaa" << "aaaaa" << "aaaaaa" << 4 << "" << "aa";
    // Typed over a selection that ends as the typing does: the whole
    // selection, not the least difference.
    QTest::newRow("typed over a selection") << "20,20,220,130" << "3" << "30" << 0 << "20,20,220,130" << "30";
    QTest::newRow("a surrogate pair replaced") << QStringLiteral("x😀y") << QStringLiteral("x😁y")
                                               << QStringLiteral("x😁y!") << 1
                                               << QStringLiteral("😀y") << QStringLiteral("😁y!");
  }
  void differenceAndComposition() {
    QFETCH(QString, before);
    QFETCH(QString, middle);
    QFETCH(QString, after);
    QFETCH(int, position);
    QFETCH(QString, removed);
    QFETCH(QString, inserted);
    const TextChange first = Difference(before, middle);
    const TextChange second = Difference(middle, after);
    const TextChange both = Compose(first, second, after);
    // Applied to `before`, the composed edit gives `after`, and reverted to
    // `after` it gives `before`.
    QCOMPARE(QString(before).replace(both.position, both.before.size(), both.after), after);
    QCOMPARE(QString(after).replace(both.position, both.after.size(), both.before), before);
    if (before != after) {
      QCOMPARE(both.position, position);
      QCOMPARE(both.before, removed);
      QCOMPARE(both.after, inserted);
    } else {
      QVERIFY(both.isEmpty());
    }
  }

  // The second Ctrl+Z reaches the hot words although the focus is in the
  // keyword, which the line edit's own undo would have undone instead.
  void undoCrossesFieldsWhereverTheFocusIs() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString hotWords = f.field("edtreci")->text();
    const QString keyword = f.field("edtguanjianzi")->text();
    Type(f, "edtreci", QStringLiteral(",连衣裙"));
    Type(f, "edtguanjianzi", QStringLiteral("春装"));
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 修改默认关键字"));
    QVERIFY(f.window.isWindowModified());

    f.field("edtdizhi")->setFocus(Qt::MouseFocusReason);
    PressOn(f.field("edtdizhi"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.field("edtguanjianzi")->text(), keyword);
    QCOMPARE(f.field("edtreci")->text(), hotWords + QStringLiteral(",连衣裙"));
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 修改热词"));
    QCOMPARE(Action(f, "Nzhongzuo")->text(), QStringLiteral("重做 修改默认关键字"));

    // The focus is now in the keyword, where the undone text was selected.
    QCOMPARE(QApplication::focusWidget(), f.field("edtguanjianzi"));
    PressOn(f.field("edtguanjianzi"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.field("edtreci")->text(), hotWords);
    QCOMPARE(f.field("edtguanjianzi")->text(), keyword);
    QVERIFY(!Action(f, "Nchexiao")->isEnabled());
    QVERIFY(!f.window.isWindowModified());

    PressOn(f.field("edtreci"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.field("edtreci")->text(), hotWords + QStringLiteral(",连衣裙"));
    QCOMPARE(f.field("edtreci")->selectedText(), QStringLiteral(",连衣裙"));
    PressOn(f.field("edtreci"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.field("edtguanjianzi")->text(), keyword + QStringLiteral("春装"));
    QVERIFY(!Action(f, "Nzhongzuo")->isEnabled());
    QVERIFY(f.window.isWindowModified());
  }

  void typingIsOneStepUntilTheFocusLeaves() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString caption = f.field("edtanniuwenzi")->text();
    Type(f, "edtanniuwenzi", QStringLiteral("找"));
    QTest::keyClick(f.field("edtanniuwenzi"), Qt::Key_Backspace);
    Commit(f.field("edtanniuwenzi"), QStringLiteral("搜一下"));
    f.field("edtdizhi")->setFocus(Qt::TabFocusReason);
    Type(f, "edtanniuwenzi", QStringLiteral("!"));
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(f.field("edtanniuwenzi")->text(), caption + QStringLiteral("搜一下"));
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(f.field("edtanniuwenzi")->text(), caption);
    QVERIFY(!Action(f, "Nchexiao")->isEnabled());
  }

  // The memo's large text is changed in place and its undo comes back
  // selected, lines as typed.
  void memoTypingUndoesAsOneStep() {
    WindowFixture f;
    auto *memo = f.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
    const QString before = memo->toPlainText();
    memo->setFocus(Qt::MouseFocusReason);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("<p>"));
    QTest::keyClick(memo, Qt::Key_Return);
    Commit(memo, QStringLiteral("店"));
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 修改自定义代码"));
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(memo->toPlainText(), before);
    Action(f, "Nzhongzuo")->trigger();
    QCOMPARE(memo->toPlainText(), before + QStringLiteral("<p>\n店"));
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("<p>\u2029店"));
  }

  // Text typed or pasted over a selection of the custom code: the undo
  // selects all it gave back, the redo all it made again, though the new
  // text begins or ends as the old.
  void memoUndoSelectsWhatItRestored_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    const QString area = QStringLiteral("<map name=\"m\">\n<area coords=\"20,20,220,130\" href=\"#\">\n</map>");
    QTest::newRow("in the middle") << area << "20,20,220,130" << "30,30,230,140" << false;
    QTest::newRow("at the end") << QStringLiteral("<p>a</p>\n20,20,220,130") << "20,20,220,130" << "30,30,230,140"
                                << false;
    QTest::newRow("across a line break") << area << "\" href=\"#\">\n</map>"
                                         << "\" href=\"#b\">\n</map>" << true;
    QTest::newRow("pasted, beginning alike") << area << "20,20,220,130" << "20,25,225,135" << true;
  }
  void memoUndoSelectsWhatItRestored() {
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto *memo = f.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
    memo->setPlainText(text);
    memo->setFocus(Qt::MouseFocusReason);
    QTextCursor cursor = memo->textCursor();
    const int at = static_cast<int>(text.indexOf(selected));
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(selected.size()), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    if (pasted) {
      memo->insertPlainText(typed);
    } else {
      QTest::keyClicks(memo, typed);
    }
    QCOMPARE(memo->toPlainText(), QString(text).replace(at, selected.size(), typed));
    // QTextCursor gives line breaks as U+2029.
    auto shown = [](QString part) { return part.replace(QLatin1Char('\n'), QChar::ParagraphSeparator); };
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(memo->toPlainText(), text);
    QCOMPARE(memo->textCursor().selectedText(), shown(selected));
    Action(f, "Nzhongzuo")->trigger();
    QCOMPARE(memo->textCursor().selectedText(), shown(typed));
  }

  // Edits anywhere in the block, across lines, each undone to the exact
  // text before it and redone to the text after it.
  void memoEditsAnywhereUndoExactly() {
    WindowFixture f;
    auto *memo = f.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
    memo->setPlainText(QStringLiteral("line one\nline\u00A0two\nline three"));
    const auto edit = [&](int from, int to, const QString &text) {
      QTextCursor cursor = memo->textCursor();
      cursor.setPosition(from);
      cursor.setPosition(to, QTextCursor::KeepAnchor);
      memo->setTextCursor(cursor);
      memo->insertPlainText(text);
      // Each a step of its own, as a click elsewhere makes it.
      f.field("edtdizhi")->setFocus(Qt::MouseFocusReason);
      memo->setFocus(Qt::MouseFocusReason);
    };
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QStringList texts = {memo->document()->toRawText()};
    edit(5, 5, QStringLiteral("pasted\nlines "));   // a paste across lines
    texts << memo->document()->toRawText();
    edit(3, 20, QString());                             // a selection over a line break
    texts << memo->document()->toRawText();
    edit(0, 0, QStringLiteral("\n"));                  // a new first line
    texts << memo->document()->toRawText();
    edit(memo->document()->characterCount() - 1, memo->document()->characterCount() - 1, QStringLiteral("末"));
    texts << memo->document()->toRawText();
    for (int step = texts.size() - 1; step > 0; --step) {
      Action(f, "Nchexiao")->trigger();
      QCOMPARE(memo->document()->toRawText(), texts[step - 1]);
    }
    for (int step = 1; step < texts.size(); ++step) {
      Action(f, "Nzhongzuo")->trigger();
      QCOMPARE(memo->document()->toRawText(), texts[step]);
    }
  }

  void colourPickIsOneStep() {
    WindowFixture f;
    QLineEdit *field = f.field("edtsexi");
    const QString before = field->text();
    DoubleClickAndAnswer(field, QColor(0, 128, 255));
    QCOMPARE(field->text(), QStringLiteral("#0080FF"));
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 修改搜索框色系"));
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(field->text(), before);
    QVERIFY(!Action(f, "Nchexiao")->isEnabled());
  }

  void savingIsTheCleanStateAndNothingMergesAcrossIt() {
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("店铺.sbdesign"));
    Type(f, "edtguanjianzi", QStringLiteral("a"));
    f.fileDialogs.saveAnswers << path;
    Action(f, "Nbaocun")->trigger();
    QVERIFY(!f.window.isWindowModified());
    Commit(f.field("edtguanjianzi"), QStringLiteral("b"));
    QVERIFY(f.window.isWindowModified());
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(f.field("edtguanjianzi")->text().right(1), QStringLiteral("a"));
    QVERIFY(!f.window.isWindowModified());
    Action(f, "Nchexiao")->trigger();
    QVERIFY(f.window.isWindowModified());
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void openingStartsANewHistory() {
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("a.sbdesign"));
    f.fileDialogs.saveAnswers << path;
    Action(f, "Nlingcun")->trigger();
    Type(f, "edtguanjianzi", QStringLiteral("x"));
    f.boxes.saveAnswers << SaveChoice::Discard;
    f.fileDialogs.openAnswers << path;
    Action(f, "Ndakai")->trigger();
    QVERIFY(f.boxes.errors.isEmpty());
    QVERIFY(!Action(f, "Nchexiao")->isEnabled());
    QVERIFY(!Action(f, "Nzhongzuo")->isEnabled());
    QVERIFY(!f.window.isWindowModified());
    Type(f, "edtguanjianzi", QStringLiteral("y"));
    Action(f, "Nxinjian")->trigger();  // asks, and the recorded answers are spent: cancelled
    QVERIFY(Action(f, "Nchexiao")->isEnabled());
    f.boxes.saveAnswers << SaveChoice::Discard;
    Action(f, "Nxinjian")->trigger();
    QVERIFY(!Action(f, "Nchexiao")->isEnabled());
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
