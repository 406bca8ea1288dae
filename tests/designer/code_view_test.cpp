// The custom code as a code view in the window: the check's problems
// underlined, find and replace as steps of the design, go to line, and the
// large editor, which is the same memo.
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include "designer/code/code_memo.h"
#include "designer/code/find_bar.h"
#include "designer/opening/startup.h"
#include "window_fixture.h"

namespace {

// A sliced export: a local image and a map of another name.
const QString kSlicedBlock = QStringLiteral(
    "<div>\n"
    "<img src=\"images/slice_01.jpg\" usemap=\"#Map\">\n"
    "<map name=\"Map1\"><area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/\"></map>\n"
    "</div>");

TCodeMemo *Memo(WindowFixture &f) { return f.window.findChild<TCodeMemo *>(QStringLiteral("mmozidingyi")); }

QAction *Action(WindowFixture &f, const char *name) { return f.window.findChild<QAction *>(QLatin1String(name)); }

template <typename T>
T *Bar(WindowFixture &f, const char *name) {
  return f.window.findChild<T *>(QLatin1String(name));
}

QString Marked(TCodeMemo *memo, CodeMark::Level level) {
  QStringList texts;
  for (const CodeMark &mark : memo->marks()) {
    if (mark.level == level) texts << memo->toPlainText().mid(mark.position, mark.length);
  }
  return texts.join(QLatin1Char('|'));
}

}  // namespace

class CodeViewTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Each check underlines what it found in the block; the marks follow
  // typing until the next check places them again.
  void theChecksProblemsAreUnderlined() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.set("mmozidingyi", kSlicedBlock);
    TCodeMemo *memo = Memo(f);
    QTRY_COMPARE_WITH_TIMEOUT(Marked(memo, CodeMark::Level::Error), QStringLiteral("images/slice_01.jpg|#Map"), 10000);
    QVERIFY(Marked(memo, CodeMark::Level::Note).startsWith(QStringLiteral("<map name=\"Map1\">")));
    memo->setFocus(Qt::MouseFocusReason);
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, QStringLiteral("<p>"));
    QCOMPARE(Marked(memo, CodeMark::Level::Error), QStringLiteral("images/slice_01.jpg|#Map"));
    QCOMPARE(memo->marks().first().position, static_cast<int>(kSlicedBlock.indexOf(QStringLiteral("images"))) + 3);
    // The next check places them on the text as it then stands.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(static_cast<int>(kSlicedBlock.indexOf(QStringLiteral("#Map"))) + 3 + 4);
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, Qt::Key_1);
    QTRY_COMPARE_WITH_TIMEOUT(Marked(memo, CodeMark::Level::Error), QStringLiteral("images/slice_01.jpg"), 10000);
  }

  // Found as it is typed, next and previous by the keys, then replaced
  // everywhere as one step of the design's history.
  void findAndReplaceAllAsOneStep() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString text = QStringLiteral("<p>a cat</p>\n<p>a Cat</p>\n<p>concat</p>");
    f.set("mmozidingyi", text);
    TCodeMemo *memo = Memo(f);
    memo->setFocus(Qt::MouseFocusReason);
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    auto *find = Bar<QLineEdit>(f, "codeFindText");
    QVERIFY(find && find->isVisible());
    QCOMPARE(QApplication::focusWidget(), find);
    QTest::keyClicks(find, QStringLiteral("cat"));
    QCOMPARE(memo->textCursor().selectionStart(), 5);
    QCOMPARE(Bar<QLabel>(f, "codeFindStatus")->text(), QStringLiteral("1/3"));
    QTest::keyClick(find, Qt::Key_F3);
    QCOMPARE(memo->textCursor().selectionStart(), 18);
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(memo->textCursor().selectionStart(), 32);
    QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectionStart(), 18);
    Bar<QToolButton>(f, "codeFindWord")->click();
    QCOMPARE(Bar<QLabel>(f, "codeFindStatus")->text(), QStringLiteral("2/2"));

    QTest::keyClick(find, Qt::Key_H, Qt::ControlModifier);
    auto *replacement = Bar<QLineEdit>(f, "codeReplaceText");
    QVERIFY(replacement->isVisible());
    QTest::keyClick(find, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), replacement);
    replacement->setText(QStringLiteral("dog"));
    Bar<QToolButton>(f, "codeReplaceAll")->click();
    const QString replaced = QStringLiteral("<p>a dog</p>\n<p>a dog</p>\n<p>concat</p>");
    QCOMPARE(memo->toPlainText(), replaced);
    QCOMPARE(Bar<QLabel>(f, "codeFindStatus")->text(), QStringLiteral("已替换 2 处"));
    QVERIFY(Action(f, "Nchexiao")->text().contains(QStringLiteral("全部替换")));
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(memo->toPlainText(), text);
    Action(f, "Nzhongzuo")->trigger();
    QCOMPARE(memo->toPlainText(), replaced);

    // One place: the selection when it is one, then on to the next.
    replacement->setText(QStringLiteral("bird"));
    Bar<QToolButton>(f, "codeFindWord")->click();
    find->setText(QStringLiteral("dog"));
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("dog"));
    Bar<QToolButton>(f, "codeReplaceOne")->click();
    QCOMPARE(memo->toPlainText(), QStringLiteral("<p>a bird</p>\n<p>a dog</p>\n<p>concat</p>"));
    QCOMPARE(memo->textCursor().selectionStart(), 19);
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(memo->toPlainText(), replaced);

    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QCOMPARE(QApplication::focusWidget(), memo);
  }

  void goesToALine() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.set("mmozidingyi", QStringLiteral("a\nb\nc\nd"));
    TCodeMemo *memo = Memo(f);
    memo->setFocus(Qt::MouseFocusReason);
    QTimer::singleShot(0, this, [] {
      auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->intMaximum(), 4);
      dialog->setIntValue(3);
      dialog->accept();
    });
    QTest::keyClick(memo, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().blockNumber(), 2);
    QCOMPARE(memo->textCursor().positionInBlock(), 0);
    // The window's focus (offscreen, a closed dialog leaves no window active).
    QTRY_COMPARE(f.window.focusWidget(), memo);
  }

  // On a 1366 × 768 screen the large editor shows well over 100 columns and
  // 25 lines; it edits the memo itself, and back in the form the memo has
  // its place, size, tab order and the steps typed meanwhile.
  void theLargeEditorIsTheMemoWithRoom() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.window.placeOn(QRect(0, 0, 1366, 728), QRect(0, 0, 1366, 768), QMargins());
    QTRY_COMPARE(f.window.height(), 728);
    TCodeMemo *memo = Memo(f);
    QWidget *home = memo->parentWidget();
    const QRect geometry = memo->geometry();
    const QString before = memo->toPlainText();
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(memo, Qt::Key_F11);
    QWidget *page = f.window.findChild<QWidget *>(QStringLiteral("codeEditorPage"));
    QVERIFY(page->isVisible());
    QCOMPARE(memo->parentWidget(), page);
    QCOMPARE(QApplication::focusWidget(), memo);
    // A hundred characters of a sliced export's code on one row.
    const QString columns = QStringLiteral(
        "<area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/category-12.htm?spm=a1z10\" "
        "target=\"_blank\">").left(100);
    QCOMPARE(columns.size(), 100);
    const int margins = 2 * static_cast<int>(memo->document()->documentMargin());
    QTRY_VERIFY(memo->viewport()->width() - margins >= memo->fontMetrics().horizontalAdvance(columns));
    QVERIFY(memo->viewport()->height() - margins >= 25 * memo->fontMetrics().lineSpacing());

    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("<p>"));
    QInputMethodEvent chinese;
    chinese.setCommitString(QStringLiteral("大"));
    QApplication::sendEvent(memo, &chinese);
    QTest::keyClicks(memo, QStringLiteral("</p>"));
    f.window.findChild<QPushButton *>(QStringLiteral("codeEditorBack"))->click();
    QVERIFY(!page->isVisible());
    QCOMPARE(memo->parentWidget(), home);
    QCOMPARE(memo->geometry(), geometry);
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->toPlainText(), before + QStringLiteral("<p>大</p>"));
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.field("edtzidingyikuan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), memo);
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(memo->toPlainText(), before);
  }
};

QTEST_MAIN(CodeViewTest)
#include "code_view_test.moc"
