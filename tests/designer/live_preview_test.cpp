#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "designer/pane_host/browser_pane.h"
#include "designer/opening/startup.h"
#include "designer/Unitsousuokuang.h"
#include "markup/commands.h"
#include "markup/read_integer.h"
#include "markup/settings.h"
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
  QString evaluate(const QString &script) { return EvaluateInPage(pane()->page(), script); }
  // The pane's document, serialised.
  QString shownDocument() { return evaluate(QStringLiteral("document.documentElement.outerHTML")); }
  // The page the pane shows for the fields as they stand.
  QByteArray currentPage() { return PanePage(markup::StartPreview(SettingsOfWindow(&window))); }
};

// The live window with a custom block far taller than the pane, scrolled
// down to the box, and a mark set by the page's own script world, which a
// reload takes away and a change in place leaves.
struct MarkedWindow : LiveWindow {
  MarkedWindow() {
    // Scrolled once the load is over: the engine puts a reloaded page back
    // where the old one was when the load ends.
    QSignalSpy loaded(pane(), &QWebEngineView::loadFinished);
    set("edtzidingyigao", QStringLiteral("3000"));
    QVERIFY(loaded.wait(20000));
    QCOMPARE(evaluate(QStringLiteral("String(document.documentElement.scrollHeight > 2500)")),
             QStringLiteral("true"));
    evaluate(QStringLiteral("window.liveMark = 'kept'; scrollTo(0, 1000); ''"));
    QTRY_COMPARE_WITH_TIMEOUT(scrollOffset(), QStringLiteral("1000"), 20000);
  }
  bool marked() { return evaluate(QStringLiteral("String(window.liveMark)")) == QStringLiteral("kept"); }
  QString scrollOffset() { return evaluate(QStringLiteral("String(scrollY)")); }
};

}  // namespace

class LivePreviewTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void aCustomCodeChangeWaitsForThePause() {
    LiveWindow f;
    QElapsedTimer sinceChange;
    sinceChange.start();
    f.set("mmozidingyi", QStringLiteral("<p>新的自定义区</p>"));
    QTest::qWait(100);
    QVERIFY(!f.shownText().contains(QStringLiteral("新的自定义区")));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("新的自定义区")), 20000);
    QVERIFY(sinceChange.elapsed() >= 200);
  }

  void aBoxFieldChangesThePageInPlace() {
    MarkedWindow f;
    QSignalSpy loads(f.pane(), &QWebEngineView::loadStarted);
    f.set("edtreci", QStringLiteral("连衣裙|外套"));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("外套")), 20000);
    QVERIFY(f.marked());
    QCOMPARE(f.scrollOffset(), QStringLiteral("1000"));
    QCOMPARE(loads.count(), 0);
  }

  // The preview command's page, too, has its box changed in place by the
  // next change to a box field.
  void afterThePreviewCommandABoxFieldChangesInPlace() {
    MarkedWindow f;
    QSignalSpy loaded(f.pane(), &QWebEngineView::loadFinished);
    f.preview();
    QVERIFY(loaded.wait(20000));
    f.evaluate(QStringLiteral("window.liveMark = 'kept'; scrollTo(0, 1000); ''"));
    QTRY_COMPARE_WITH_TIMEOUT(f.scrollOffset(), QStringLiteral("1000"), 20000);
    QSignalSpy loads(f.pane(), &QWebEngineView::loadStarted);
    f.set("edtreci", QStringLiteral("连衣裙|外套"));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("外套")), 20000);
    QVERIFY(f.marked());
    QCOMPARE(f.scrollOffset(), QStringLiteral("1000"));
    QCOMPARE(loads.count(), 0);
    QCOMPARE(f.shownDocument(), FreshDocument(f.currentPage(), f.previewUrl()));
  }

  void aSequenceOfBoxEditsLeavesTheDocumentOfAFreshLoad() {
    MarkedWindow f;
    const QList<QPair<const char *, QString>> edits = {
        {"edtguanjianzi", QStringLiteral("春季新款")}, {"edtreci", QStringLiteral("连衣裙 外套|\"长 裙\"")},
        {"edtrecise", QStringLiteral("#c00")},        {"edtsexi", QStringLiteral("#09f")},
        {"edtdingbianju", QStringLiteral("40")},      {"edtyoubianju", QStringLiteral("-12")},
        {"edtgaodu", QStringLiteral(" 40")},           {"cbbxiankuan", QStringLiteral("2")},
        {"edtanniuwenzi", QStringLiteral("搜索")},     {"edtdizhi", QStringLiteral("https://shop.example.com/")},
        {"edtreci", QString()},                        {"edtreci", QStringLiteral("单品")},
    };
    for (const auto &edit : edits) {
      f.set(edit.first, edit.second);
      QTest::qWait(20);
    }
    const QString fresh = FreshDocument(f.currentPage(), f.previewUrl());
    QVERIFY(fresh.contains(QStringLiteral("单品")));
    QTRY_COMPARE_WITH_TIMEOUT(f.shownDocument(), fresh, 20000);
    QVERIFY(f.marked());
    QCOMPARE(f.scrollOffset(), QStringLiteral("1000"));
  }

  void rapidEditsEndWithTheLastOne() {
    MarkedWindow f;
    QLineEdit *keyword = f.field("edtguanjianzi");
    keyword->setFocus();
    keyword->selectAll();
    QTest::keyClicks(keyword, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    const QString last = QStringLiteral("document.querySelector('input.keyword').getAttribute('value')");
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(last), QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 20000);
    QTest::qWait(kPauseMs);
    QCOMPARE(f.evaluate(last), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(f.shownDocument(), FreshDocument(f.currentPage(), f.previewUrl()));
    QVERIFY(f.marked());
  }

  // The texts reach the page as data: whatever they hold, the document is
  // the one a fresh load gives. A text that would end the box early or run a
  // script of its own is shown by a reload, which keeps the scroll offset.
  void fieldTextsReachThePageAsData_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("quotes") << "edtguanjianzi" << QStringLiteral("他说\"好\" & 'ok'") << true;
    QTest::newRow("script end") << "edtreci" << QStringLiteral("</script>|a</script>b") << true;
    QTest::newRow("backslashes") << "edtguanjianzi" << QStringLiteral("C:\\新\\\"x\\u0041") << true;
    QTest::newRow("CR LF") << "edtanniuwenzi" << QStringLiteral("第一\r\n第二\r三") << true;
    QTest::newRow("JSON and script quoting") << "edtrecise" << QStringLiteral("\"});alert(1);//\u2028") << true;
    QTest::newRow("closes the box") << "edtguanjianzi" << QStringLiteral("\"></form></div></div><p>外") << false;
    QTest::newRow("opens a comment") << "edtreci" << QStringLiteral("新款<!--") << false;
    QTest::newRow("script of its own") << "edtreci" << QStringLiteral("<script>document.title='x'</script>") << false;
  }
  void fieldTextsReachThePageAsData() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, inPlace);
    MarkedWindow f;
    f.set(field.toLatin1().constData(), text);
    QCOMPARE(f.held(), markup::StartPreview(SettingsOfWindow(&f.window)).searchBoxCode);
    const QString fresh = FreshDocument(f.currentPage(), f.previewUrl());
    QTRY_COMPARE_WITH_TIMEOUT(f.shownDocument(), fresh, 20000);
    QCOMPARE(f.marked(), inPlace);
    QTRY_COMPARE_WITH_TIMEOUT(f.scrollOffset(), QStringLiteral("1000"), 20000);
  }

  // A change within one image map is made in place, the document that of a
  // fresh load. One within a copy of a map commented out beside it, the
  // same text as the live map until then, reloads: the live map is not
  // taken for the copy.
  void aChangeWithinAMapIsMadeInPlace_data() {
    QTest::addColumn<QStringList>("before");  // the live map's coords, the copy's
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the live map") << QStringList{"1,1,10,10", "5,5,50,50"} << QStringList{"2,2,20,20", "5,5,50,50"}
                                  << true;
    QTest::newRow("a copy alike") << QStringList{"1,1,10,10", "1,1,10,10"} << QStringList{"1,1,10,10", "2,2,20,20"}
                                  << false;
  }
  void aChangeWithinAMapIsMadeInPlace() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, inPlace);
    MarkedWindow f;
    const QString image = QString::fromUtf8(markup::DefaultCustomImageUrl.data(),
                                            static_cast<qsizetype>(markup::DefaultCustomImageUrl.size()));
    const auto block = [&](const QStringList &coords) {
      const QString map =
          QStringLiteral("<map name=\"Map\"><area shape=\"rect\" coords=\"%1\" href=\"https://shop.example.com/\"></map>");
      return QStringLiteral("<img src=\"%1\" width=\"950\" height=\"150\" usemap=\"#Map\">%2<!--%3-->")
          .arg(image, map.arg(coords[0]), map.arg(coords[1]));
    };
    {
      QSignalSpy loaded(f.pane(), &QWebEngineView::loadFinished);
      f.set("mmozidingyi", block(before));
      QVERIFY(loaded.wait(20000));
    }
    f.evaluate(QStringLiteral("window.liveMark = 'kept'; ''"));
    f.set("mmozidingyi", block(after));
    // The page's part: the zones are outlined beside it.
    const QString fresh = FreshDocument(f.currentPage(), f.previewUrl(), PagePart);
    QVERIFY(fresh.contains(QStringLiteral("2,2,20,20")));
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(PagePart), fresh, 20000);
    QCOMPARE(f.marked(), inPlace);
  }

  void aCustomCodeChangeReloadsAndKeepsTheScrollOffset() {
    MarkedWindow f;
    f.set("mmozidingyi", QStringLiteral("<p>新的自定义区</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(f.shownText().contains(QStringLiteral("新的自定义区")), 20000);
    QVERIFY(!f.marked());
    QTRY_COMPARE_WITH_TIMEOUT(f.scrollOffset(), QStringLiteral("1000"), 20000);
    QCOMPARE(f.shownDocument(), FreshDocument(f.currentPage(), f.previewUrl()));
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
