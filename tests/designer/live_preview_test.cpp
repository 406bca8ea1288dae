#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "designer/browser_pane.h"
#include "designer/startup.h"
#include "markup/commands.h"
#include "markup/read_integer.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// The live preview follows the fields after a pause of at most this long.
constexpr int kPauseMs = 300;

// The notice for a number field that holds no whole number: a sentence
// naming the field by its caption, the text it holds and what to do.
QString BadNumberNotice(const QString &caption, const QString &text) {
  return QStringLiteral("“%1”里的“%2”不是整数，预览停在上一次的样子：请在“%1”里填写整数。").arg(caption, text);
}

QString NoticeOf(WindowFixture &f) {
  return f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->notice();
}

// The window with the live preview switched on, which shows the fields as
// they stand at once.
struct LiveWindow : WindowFixture {
  LiveWindow() {
    setLivePreview(true);
    QTRY_VERIFY_WITH_TIMEOUT(pane() && pane()->url() == previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(shownText().contains(QStringLiteral("热搜：")), 20000);
  }
  QString shownText() { return PagePlainText(pane()->page()); }
};

}  // namespace

class LivePreviewTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void followsAChangeAfterThePauseNotBefore() {
    LiveWindow f;
    QElapsedTimer sinceChange;
    sinceChange.start();
    f.set("edtreci", QStringLiteral("连衣裙|外套"));
    QTest::qWait(100);
    QVERIFY(!f.shownText().contains(QStringLiteral("外套")));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("外套")), 20000);
    QVERIFY(sinceChange.elapsed() >= 200);
  }

  // Only the pane follows: no file, no write-back, no message box; the held
  // search box is the one the pane shows, with the address normalised.
  void changesOnlyThePaneAndTheHeldCode() {
    LiveWindow f;
    f.set("edtdizhi", QStringLiteral("https://shop.example.com"));
    f.set("edtguanjianzi", QStringLiteral("新款"));
    QTRY_COMPARE_WITH_TIMEOUT(
        EvaluateInPage(f.pane()->page(), QStringLiteral("document.querySelector('input.keyword').value")),
        QStringLiteral("新款"), 20000);
    QVERIFY(!QFile::exists(f.previewPath()));
    QCOMPARE(f.field("edtdizhi")->text(), QStringLiteral("https://shop.example.com"));
    QVERIFY(f.boxes.errors.isEmpty() && f.boxes.confirmations.isEmpty());
    const markup::PreviewStart shown = markup::StartPreview(SettingsOfWindow(&f.window));
    QCOMPARE(f.held(), shown.searchBoxCode);
    QVERIFY(f.held().find("action=\"http://shop.example.com/search.htm") != std::string::npos);

    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(shown.searchBoxCode));
    f.click("btntiqu");
    QCOMPARE(ClipboardBytes(), Bytes(markup::ExtractCode(SettingsOfWindow(&f.window), shown.searchBoxCode)));
  }

  void aFieldThatIsNoNumberShowsANoticeUntilTheNextGoodRender() {
    LiveWindow f;
    f.set("edtreci", QStringLiteral("第一版"));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("第一版")), 20000);
    const std::string heldBefore = f.held();

    f.set("edtyoubianju", QStringLiteral("12 px"));
    f.set("edtreci", QStringLiteral("第二版"));
    const QString expected = BadNumberNotice(QStringLiteral("右边距"), QStringLiteral("12 px"));
    QTRY_COMPARE_WITH_TIMEOUT(NoticeOf(f), expected, 20000);
    QTest::qWait(kPauseMs);
    QVERIFY(f.shownText().contains(QStringLiteral("第一版")));
    QCOMPARE(f.held(), heldBefore);
    QVERIFY(f.boxes.errors.isEmpty());

    f.set("edtyoubianju", QStringLiteral("12"));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("第二版")), 20000);
    QCOMPARE(NoticeOf(f), QString());
    QCOMPARE(f.held(), markup::StartPreview(SettingsOfWindow(&f.window)).searchBoxCode);
  }

  // The height is read as a number for the page only: the notice names it.
  void aHeightThatIsNoNumberIsNamedToo() {
    LiveWindow f;
    f.set("edtgaodu", QStringLiteral("abc"));
    QTRY_COMPARE_WITH_TIMEOUT(NoticeOf(f), BadNumberNotice(QStringLiteral("搜索框高度"), QStringLiteral("abc")),
                              20000);
  }

  void offByTheMenuTheFieldsChangeNothing() {
    LiveWindow f;
    const std::string held = f.held();
    f.setLivePreview(false);
    f.set("edtreci", QStringLiteral("不显示"));
    QTest::qWait(kPauseMs + 200);
    QVERIFY(!f.shownText().contains(QStringLiteral("不显示")));
    QCOMPARE(f.held(), held);
  }

  void onAtFirstThenAsTheUserLeftIt() {
    TestSettings fresh;
    QSettings().clear();
    {
      Tfrmsousuokuang window(TestAddresses());
      auto *entry = window.findChild<QAction *>(QStringLiteral("Nshishi"));
      QVERIFY(entry->isCheckable());
      QCOMPARE(entry->text(), QStringLiteral("实时预览"));
      QVERIFY(entry->isChecked());
      entry->trigger();
      QVERIFY(!entry->isChecked());
    }
    Tfrmsousuokuang again(TestAddresses());
    QVERIFY(!again.findChild<QAction *>(QStringLiteral("Nshishi"))->isChecked());
  }
};

QTEST_MAIN(LivePreviewTest)
#include "live_preview_test.moc"
