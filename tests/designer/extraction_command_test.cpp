#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "answers.h"
#include "designer/Unitsousuokuang.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "markup/read_integer.h"
#include "markup/search_box.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

const QString kSearchBoxConfirmation = QStringLiteral("搜索框生成并提取成功！");
const QString kCodeConfirmation = QStringLiteral("搜索框与自定义代码结合生成并提取完毕！");

void SetClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

std::string CombinedCode(const markup::TSearchBoxSettings &settings, const std::string &held) {
  return markup::ExtractCode(settings, held);
}

}  // namespace

class ExtractionCommandTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  // Nothing to copy is not a success: the box says what to do instead.
  void beforeAnyPreview() {
    WindowFixture f;
    SetClipboard(QStringLiteral("what was there"));
    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), QByteArray("what was there"));
    QVERIFY(f.boxes.confirmations.isEmpty());
    QCOMPARE(f.boxes.problems.size(), 1);
    QCOMPARE(f.boxes.problems[0].text, QStringLiteral("还没有生成搜索框：请先点击“调试效果”"));

    f.click("btntiqu");
    // The frame around an empty box: the custom block with the default
    // custom code, the positioned box for the default sizes, both closed.
    const std::string expected = "<div style=\"width:950px;height:150px;overflow:hidden\">" +
                                 markup::DefaultCustomCode() +
                                 "<div style=\"width:275px; height:35px;position:relative;"
                                 "top:-155px;right:0px;float:right\"></div></div>";
    QCOMPARE(ClipboardBytes(), Bytes(expected));
    QCOMPARE(f.holder("mmozongdaima"), expected);
    QCOMPARE(f.boxes.confirmations.size(), 1);
    QCOMPARE(f.boxes.confirmations[0].text, kCodeConfirmation);
    QCOMPARE(f.boxes.confirmations[0].caption, QStringLiteral("提示信息"));
    QCOMPARE(f.boxes.confirmations[0].owner, &f.window);
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void fieldsChangedSinceThePreview() {
    WindowFixture f;
    f.set("edtreci", QStringLiteral("连衣裙|T恤"));
    f.preview();
    markup::TSearchBoxSettings previewed;
    previewed.edtreci = "连衣裙|T恤";
    const std::string box = markup::BuildSearchBoxCode(previewed);
    QVERIFY(box.find("\r\n") != std::string::npos);

    f.set("edtreci", QStringLiteral("other"));
    f.set("mmozidingyi", QStringLiteral("<p>new block</p>\n<p>second line</p>"));
    f.set("edtzidingyikuan", QStringLiteral("700"));
    f.set("cbbxiankuan", QStringLiteral("2"));
    f.set("edtgaodu", QStringLiteral("not a number"));

    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(box));

    f.click("btntiqu");
    markup::TSearchBoxSettings now = previewed;
    now.edtreci = "other";
    now.mmozidingyi = "<p>new block</p>\r\n<p>second line</p>";
    now.edtzidingyikuan = "700";
    now.cbbxiankuan = "2";
    now.edtgaodu = "not a number";
    const std::string combined = CombinedCode(now, box);
    QCOMPARE(ClipboardBytes(), Bytes(combined));
    QCOMPARE(f.holder("mmozongdaima"), combined);
    QVERIFY(f.boxes.errors.isEmpty());
    QCOMPARE(f.boxes.confirmations.size(), 2);
  }

  // With the live preview off, the pane says when it no longer shows the
  // fields, until the next preview or until they match again.
  void stalePreviewIsNoticedUntilTheNextPreview() {
    WindowFixture f;
    const QString stale = QStringLiteral("预览不是最新的：点击“调试效果”更新");
    auto *pane = f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
    f.set("edtreci", QStringLiteral("a"));
    QTest::qWait(300);
    QVERIFY(pane->notice().isEmpty());  // nothing previewed yet
    f.preview();
    f.set("edtreci", QStringLiteral("ab"));
    QTRY_COMPARE(pane->notice(), stale);
    f.set("edtreci", QStringLiteral("a"));
    QTRY_VERIFY(pane->notice().isEmpty());
    f.set("edtanniuwenzi", QStringLiteral("找"));
    QTRY_COMPARE(pane->notice(), stale);
    f.preview();
    QVERIFY(pane->notice().isEmpty());
  }

  // With the live preview on, a copy right after typing takes the fields as
  // typed, before the pause and before any update.
  void liveCopyRightAfterTypingTakesTheTypedFields_data() {
    QTest::addColumn<bool>("combined");
    QTest::newRow("提取搜索框") << false;
    QTest::newRow("提取代码") << true;
  }
  void liveCopyRightAfterTypingTakesTheTypedFields() {
    QFETCH(bool, combined);
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, WindowFixture::Live::On);
    f.set("edtanniuwenzi", QStringLiteral("搜本店"));
    f.click(combined ? "btntiqu" : "btnsousuokuang");
    const markup::PreviewStart preview = markup::StartPreview(SettingsOfWindow(&f.window));
    QVERIFY(preview.searchBoxCode.find("搜本店") != std::string::npos);
    QCOMPARE(ClipboardBytes(), Bytes(combined ? CombinedCode(preview.settings, preview.searchBoxCode)
                                              : preview.searchBoxCode));
    QCOMPARE(f.boxes.confirmations.size(), 1);
    QVERIFY(f.boxes.problems.isEmpty());
  }

  void afterAPreviewThatStoppedOnTheHeight() {
    WindowFixture f;
    f.set("edtgaodu", QStringLiteral("abc"));
    f.preview();
    QCOMPARE(f.boxes.errors.size(), 1);
    markup::TSearchBoxSettings typed;
    typed.edtgaodu = "abc";
    const std::string box = markup::BuildSearchBoxCode(typed);

    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(box));
    f.click("btntiqu");
    QCOMPARE(ClipboardBytes(), Bytes(CombinedCode(typed, box)));
    QCOMPARE(f.boxes.errors.size(), 1);
  }

  void failingNumberFieldChangesNothing() {
    WindowFixture f;
    f.preview();
    f.click("btntiqu");
    const std::string kept = f.holder("mmozongdaima");
    SetClipboard(QStringLiteral("what was there"));
    f.boxes.confirmations.clear();

    f.set("edtyoubianju", QStringLiteral("abc"));
    f.set("edtanniukuan", QStringLiteral("7 "));
    f.click("btntiqu");
    QCOMPARE(f.boxes.errors.size(), 1);
    QCOMPARE(f.boxes.errors[0].text,
             QString::fromStdString(markup::InvalidIntegerMessage("7 ")) + QLatin1Char('.'));
    QVERIFY(f.boxes.confirmations.isEmpty());
    QCOMPARE(f.holder("mmozongdaima"), kept);
    QCOMPARE(ClipboardBytes(), QByteArray("what was there"));

    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(f.held()));
    QCOMPARE(f.boxes.confirmations.size(), 1);
  }

  void realConfirmationIsAnsweredWithOk() {
    WindowFixture f;
    f.useRealBoxes();
    const AnsweredBox box = AnswerMessageBox([&] { f.click("btntiqu"); });
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QStringLiteral("提示信息"));
    QCOMPARE(box.text, kCodeConfirmation);
    QCOMPARE(int(box.icon), int(QMessageBox::NoIcon));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.owner, &f.window);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

QTEST_MAIN(ExtractionCommandTest)
#include "extraction_command_test.moc"
