// The code check in the window: its strip over the pane, the list behind
// 查看, and the keep-https item of the 设计 menu.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "check/check.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/editing/check_panel.h"
#include "designer/editing/code_checking.h"
#include "designer/session/design_files.h"
#include "designer/session/design_session.h"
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

QList<QFrame *> EntryFrames(CheckPanel *list) {
  return list->findChildren<QFrame *>(QStringLiteral("checkEntry"));
}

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

  // 查看 opens the list below the strip; an entry of the custom block
  // selects its line's offending part in 自定义代码, one of another field
  // that field.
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
    emit f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->noticeActionTriggered(QStringLiteral("check"));
    auto *list = f.window.findChild<CheckPanel *>(QStringLiteral("wb1CheckList"));
    QVERIFY(list && list->isVisible());
    QCOMPARE(f.window.focusWidget(), list);
    QStringList listed;
    for (int i = 0; i < list->count(); ++i) listed << list->text(i);
    QCOMPARE(listed, entries);
    QTest::mouseClick(EntryFrames(list).at(local), Qt::LeftButton);
    QTRY_COMPARE(f.window.focusWidget(), Memo(f));
    QCOMPARE(Memo(f)->textCursor().selectedText(), QStringLiteral("images/slice_01.jpg"));
    QVERIFY(list->isVisible());

    const int height = entries.indexOf(QRegularExpression(QStringLiteral("“搜索框高度”：.*")));
    QVERIFY2(height >= 0, qPrintable(entries.join('\n')));
    list->setFocus();
    list->setCurrent(height);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.field("edtgaodu")->selectedText(), QStringLiteral("36px"));
    QCOMPARE(f.window.focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
  }

  // Forty slices of one folder are one entry, which steps through them.
  void aGroupIsOneEntrySteppedThroughItsPlaces() {
    WindowFixture f;
    QString block = QStringLiteral("<table width=\"950\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n");
    for (int i = 1; i <= 40; ++i) {
      block += QStringLiteral("<tr><td><img src=\"images/banner_%1.jpg\" width=\"950\" height=\"20\"></td></tr>\r\n")
                   .arg(i, 2, 10, QLatin1Char('0'));
    }
    block += QStringLiteral("</table>\r\n");
    f.set("edtdizhi", QStringLiteral("https://shop.example.com"));
    f.window.findChild<QAction *>(QStringLiteral("Nbaoliuhttps"))->trigger();
    f.set("mmozidingyi", block);
    CodeChecking *checking = Checking(f);
    QTRY_COMPARE_WITH_TIMEOUT(Status(f), QStringLiteral("代码检查：40 个错误"), 10000);
    QCOMPARE(checking->entries().size(), 1);
    QVERIFY2(checking->entries()[0].startsWith(QStringLiteral("第 2、3、4 … 行，共 40 处：图片地址“images/banner_01.jpg”")),
             qPrintable(checking->entries()[0]));
    checking->showList();
    auto *list = f.window.findChild<CheckPanel *>(QStringLiteral("wb1CheckList"));
    for (int i = 1; i <= 3; ++i) {
      QTest::keyClick(list, Qt::Key_Return);
      QCOMPARE(Memo(f)->textCursor().selectedText(), QStringLiteral("images/banner_%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
      QCOMPARE(Memo(f)->textCursor().blockNumber(), i);
    }
    QCOMPARE(f.window.focusWidget(), list);
  }

  // Forty entries of long messages at the smallest screen and a common one:
  // each reachable, none cut, the list inside the window.
  void theListFitsTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1366x768") << QSize(1366, 768);
  }
  void theListFitsTheWindow() {
    QFETCH(QSize, size);
    WindowFixture f;
    f.window.resize(size);
    QString block;
    for (int i = 1; i <= 40; ++i) {
      block += QStringLiteral("<img src=\"https://img.example.com/a.jpg\" usemap=\"#promotion_banner_%1\">\r\n").arg(i);
    }
    f.set("mmozidingyi", block);
    CodeChecking *checking = Checking(f);
    QTRY_COMPARE_WITH_TIMEOUT(checking->entries().size(), 41, 10000);
    checking->showList();
    auto *list = f.window.findChild<CheckPanel *>(QStringLiteral("wb1CheckList"));
    QTRY_VERIFY(list->isVisible());
    const QRect window = f.window.rect();
    const QRect panel(list->mapTo(&f.window, QPoint()), list->size());
    QVERIFY2(window.contains(panel), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(panel.x()).arg(panel.y()).arg(panel.width()).arg(panel.height())));
    const QList<QFrame *> frames = EntryFrames(list);
    QCOMPARE(frames.size(), 41);
    for (int i = 0; i < frames.size(); ++i) {
      QTest::keyClick(list, i == 0 ? Qt::Key_Home : Qt::Key_Down);
      QCOMPARE(list->current(), i);
      QTRY_VERIFY(frames[i]->visibleRegion().boundingRect() == frames[i]->rect());
      for (QLabel *label : frames[i]->findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->isHidden()) continue;
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        const QRect shown(label->mapTo(&f.window, QPoint()), label->size());
        QVERIFY2(window.contains(shown), qPrintable(label->text()));
      }
    }
  }

  // Where the pane lays out a zone's image, the check sees the box over the
  // zone, which the code alone does not tell for an image below a paragraph.
  void theBoxOverAZoneWhereThePaneShowsTheImage() {
    WindowFixture f;
    f.set("edtdingbianju", QStringLiteral("60"));
    f.set("mmozidingyi", QStringLiteral(
        "<p>春季上新</p><img src=\"https://img.example.com/banner.jpg\" width=\"950\" height=\"150\" usemap=\"#m\">\r\n"
        "<map name=\"m\"><area shape=\"rect\" coords=\"0,0,950,150\" href=\"https://shop.example.com/\"></map>\r\n"));
    f.preview();
    CodeChecking *checking = Checking(f);
    const auto overZone = [checking] {
      return std::count_if(checking->problems().begin(), checking->problems().end(),
                           [](const check::Problem &p) { return p.code == "box-over-zone"; });
    };
    QTRY_COMPARE_WITH_TIMEOUT(overZone(), 1, 20000);
    const std::vector<check::Problem> fromCode = check::CheckDesign(f.window.findChild<DesignSession *>()->design());
    QVERIFY(std::none_of(fromCode.begin(), fromCode.end(), [](const check::Problem &p) { return p.code == "box-over-zone"; }));
  }

  // The check runs on a thread of its own: typing goes on while a check is
  // under way, and the check of what was typed follows.
  void typingDoesNotWaitForTheCheck() {
    WindowFixture f;
    QSemaphore held;
    std::atomic<int> checks{0};
    Checking(f)->setChecker([&](const markup::TSearchBoxSettings &settings, const std::vector<check::ImagePlace> &) {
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
