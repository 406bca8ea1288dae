// The code check in the window: its strip over the pane, the list behind
// 查看, and the keep-https item of the 设计 menu.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "check/check.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/editing/code_checking.h"
#include "designer/session/design_files.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// What a slicing tool leaves: an image from the seller's own folder, whose
// usemap names a map that is called otherwise. Lines end in CR LF, as the
// window's custom code keeps them; Chinese text stands before the image.
const QString kSlicedBlock = QStringLiteral(
    "<div style=\"width:950px\">\r\n"
    "<p>春季上新</p><img src=\"images/slice_01.jpg\" usemap=\"#Map\" width=\"950\" height=\"150\">\r\n"
    "<map name=\"Map1\"><area shape=\"rect\" coords=\"0,0,475,150\" href=\"https://shop.example.com/\"></map>\r\n"
    "</div>\r\n");

QString Status(WindowFixture &f) { return f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->status(); }

CodeChecking *Checking(WindowFixture &f) { return f.window.findChild<CodeChecking *>(); }

QPlainTextEdit *Memo(WindowFixture &f) { return f.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi")); }

}  // namespace

class CodeCheckTest : public QObject {
  Q_OBJECT

 private slots:
  // At the defaults only the form posting to http is worth a warning; the
  // sliced block's two errors are counted as soon as it is in.
  void theStripCountsWhatTheCheckFound() {
    WindowFixture f;
    QTRY_COMPARE_WITH_TIMEOUT(Status(f), QStringLiteral("代码检查：1 个警告"), 10000);
    f.set("mmozidingyi", kSlicedBlock);
    QTRY_COMPARE_WITH_TIMEOUT(Status(f), QStringLiteral("代码检查：2 个错误，1 个警告，1 个提示"), 10000);
    f.set("edtdizhi", QStringLiteral("https://shop.example.com"));
    f.window.findChild<QAction *>(QStringLiteral("Nbaoliuhttps"))->trigger();
    f.set("mmozidingyi", QStringLiteral("<img src=\"https://img.example.com/banner.jpg\">"));
    QTRY_COMPARE_WITH_TIMEOUT(Status(f), QStringLiteral("代码检查：没有发现问题"), 10000);
  }

  // 查看 lists the problems; an entry of the custom block selects its
  // line's offending part in 自定义代码, one of another field that field.
  void anEntrySelectsWhatItIsAbout() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.set("mmozidingyi", kSlicedBlock);
    f.set("edtgaodu", QStringLiteral("36px"));
    CodeChecking *checking = Checking(f);
    QTRY_VERIFY_WITH_TIMEOUT(Status(f).startsWith(QStringLiteral("代码检查：3 个错误")), 10000);
    const QStringList entries = checking->entries();
    const int local = static_cast<int>(std::find_if(checking->problems().begin(), checking->problems().end(),
                                                    [](const check::Problem &p) { return p.code == "local-file"; }) -
                                       checking->problems().begin());
    QVERIFY(local < entries.size());
    QVERIFY2(entries[local].startsWith(QStringLiteral("第 2 行：")), qPrintable(entries[local]));

    // Chosen from the list 查看 opens, as the seller does.
    QStringList listed;
    QTimer::singleShot(0, this, [&] {
      auto *list = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      QVERIFY(list);
      for (QAction *entry : list->actions()) {
        listed << entry->text();
      }
      QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->actionGeometry(list->actions().at(local)).center());
    });
    emit f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->noticeActionTriggered(QStringLiteral("check"));
    QCOMPARE(listed, entries);
    // The window's focus (offscreen, a closed popup leaves no window active).
    QTRY_COMPARE(f.window.focusWidget(), Memo(f));
    QCOMPARE(Memo(f)->textCursor().selectedText(), QStringLiteral("images/slice_01.jpg"));

    const int height = entries.indexOf(QRegularExpression(QStringLiteral("“搜索框高度”：.*")));
    QVERIFY2(height >= 0, qPrintable(entries.join('\n')));
    checking->select(height);
    QTRY_COMPARE(f.window.focusWidget(), f.field("edtgaodu"));
    QCOMPARE(f.field("edtgaodu")->selectedText(), QStringLiteral("36px"));
  }

  // The check runs on a thread of its own: typing goes on while a check is
  // under way, and the check of what was typed follows.
  void typingDoesNotWaitForTheCheck() {
    WindowFixture f;
    QSemaphore held;
    std::atomic<int> checks{0};
    Checking(f)->setChecker([&](const markup::TSearchBoxSettings &settings) {
      ++checks;
      held.acquire();
      return check::CheckDesign(settings);
    });
    QLineEdit *hotWords = f.field("edtreci");
    hotWords->setFocus();
    QTest::keyClicks(hotWords, QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(checks.load(), 1, 10000);
    QTest::keyClicks(hotWords, QStringLiteral("bc"));
    QVERIFY(hotWords->text().endsWith(QStringLiteral("abc")));
    QCOMPARE(checks.load(), 1);
    held.release(2);
    QTRY_COMPARE_WITH_TIMEOUT(checks.load(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Status(f), QStringLiteral("代码检查：1 个警告"), 10000);
  }

  // 保留 https 地址 leaves the shop address as typed, so the copied search
  // box posts to https; it is a step of the design and saved with it.
  void keepingHttpsChangesTheCopiedCodeAndIsSaved() {
    WindowFixture f;
    QAction *keep = f.window.findChild<QAction *>(QStringLiteral("Nbaoliuhttps"));
    QVERIFY(keep->isCheckable());
    QVERIFY(!keep->isChecked());
    f.set("edtdizhi", QStringLiteral("https://shop.example.com"));
    keep->trigger();
    QVERIFY(keep->isChecked());
    f.preview();
    QCOMPARE(f.field("edtdizhi")->text(), QStringLiteral("https://shop.example.com"));
    f.click("btnsousuokuang");
    const QByteArray copied = ClipboardBytes();
    QVERIFY2(copied.startsWith(QByteArray("<form style=\"height:35px;\" action=\"https://shop.example.com/search.htm?search=y&v=1\"")),
             copied.left(120).constData());

    const QString path = f.directory.filePath(QStringLiteral("https.sbdesign"));
    f.fileDialogs.saveAnswers << path;
    f.window.findChild<QAction *>(QStringLiteral("Nlingcun"))->trigger();
    QVERIFY(ReadDesignFile(path).Nbaoliuhttps);
    f.window.findChild<QAction *>(QStringLiteral("Nxinjian"))->trigger();
    QVERIFY(!keep->isChecked());
    f.window.openDesignFile(path);
    QVERIFY(keep->isChecked());
    QVERIFY(!f.window.isWindowModified());

    // One step: undone, the switch is off and the design differs from its file.
    keep->trigger();
    QVERIFY(!keep->isChecked());
    QVERIFY(f.window.isWindowModified());
    f.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
    QVERIFY(keep->isChecked());
    QVERIFY(!f.window.isWindowModified());
  }
};

QTEST_MAIN(CodeCheckTest)
#include "code_check_test.moc"
