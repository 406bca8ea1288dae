#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include "designer/editing/box_placing.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "markup/preview_page.h"
#include "pane_input.h"
#include "private_display.h"
#include "readers.h"
#include "url_recorder.h"
#include "window_fixture.h"

namespace {

const QString kHint =
    QStringLiteral("拖动搜索框或热区可调整位置，方向键微调；在图片上拖动可添加热区；按住 Ctrl 点击可搜索、打开链接或输入");

// The box's parts in the view's coordinates, read by the page's own world:
// the box, its keyword input and its button, each as a centre point, a
// point on its outline, just left of it, and a point on each edge a handle
// grabs.
const char kBoxScript[] = R"((function () {
  var divs = document.querySelectorAll('div[style]');
  var box = null;
  for (var i = divs.length - 1; i >= 0 && !box; --i) {
    if (/position:relative;top:/.test(divs[i].getAttribute('style'))) box = divs[i];
  }
  if (!box) return '';
  function centre(element) {
    var r = element.getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
  }
  var r = box.getBoundingClientRect();
  var block = box.parentElement.getBoundingClientRect();
  var input = box.querySelector('input.keyword').getBoundingClientRect();
  var middle = Math.round(r.top + r.height / 2);
  return JSON.stringify({left: r.left, top: r.top, right: r.right, bottom: r.bottom, blockTop: block.top, box: centre(box), outline: [Math.round(r.left - 2), Math.round(r.top + r.height / 2)],
                         input: centre(box.querySelector('input.keyword')),
                         button: centre(box.querySelector('input.submit')),
                         inputEdge: [Math.round(input.right), middle], buttonEdge: [Math.round(r.right - 1), middle],
                         bottomEdge: [Math.round(r.left + r.width / 2), Math.round(r.bottom - 1)],
                         style: box.getAttribute('style'), cursor: getComputedStyle(box).cursor});
})())";

// The window after one preview, its pane ready to drag the box.
struct DragWindow : WindowFixture {
  // The preview by 调试效果, or by switching the live preview on.
  explicit DragWindow(Live live = Live::Off) {
    if (live == Live::Off) {
      preview();
    } else {
      // Made before, so that the pane knows where the first page's box is.
      QTRY_VERIFY_WITH_TIMEOUT(pane(), 20000);
      setLivePreview(true);
    }
    waitUntilReady();
  }

  void waitUntilReady() {
    QTRY_VERIFY_WITH_TIMEOUT(pane() && pane()->url() == previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(pane()->page()).contains(QStringLiteral("热搜：")), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(inPaneWorld(QStringLiteral("String(!!(self.searchBoxDrag && self.searchBoxDrag.ready))")),
                              QStringLiteral("true"), 20000);
  }
  // The preview command again, for fields set since.
  void previewAgain() {
    QSignalSpy loaded(pane(), &QWebEngineView::loadFinished);
    preview();
    QVERIFY(loaded.wait(20000));
    waitUntilReady();
  }

  QString inPaneWorld(const QString &script) { return EvaluateInPaneWorld(pane()->page(), script); }
  QJsonObject box() {
    return QJsonDocument::fromJson(EvaluateInPage(pane()->page(), QString::fromLatin1(kBoxScript)).toUtf8()).object();
  }
  QPoint point(const QString &part) {
    const QJsonArray at = box().value(part).toArray();
    return QPoint(at.at(0).toInt(), at.at(1).toInt());
  }
  QWidget *input() { return pane()->focusProxy(); }

  // The pointer and the keys: on xcb the X server's own (XTest), as a
  // mouse and a keyboard make them; elsewhere Qt Test's events.
  PaneInput user() { return PaneInput(pane()); }
  void drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    user().drag(from, by, modifiers);
  }
  void press(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    user().press(from, by, modifiers);
  }
  void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { user().release(at, modifiers); }
  void clickAt(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { user().click(at, modifiers); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { user().key(key, modifiers); }
  void type(const QString &letters) { user().type(letters); }
  QString right() { return field("edtyoubianju")->text(); }
  QString top() { return field("edtdingbianju")->text(); }
  QString notice() { return window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->notice(); }
  QString hint() { return window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->hint(); }
  void undo() { window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger(); }
  int steps() { return window.findChild<QAction *>(QStringLiteral("Nchexiao"))->isEnabled() ? 1 : 0; }
};

}  // namespace

class BoxDragTest : public QObject {
  Q_OBJECT

 public:
  // On xcb, on an X server of its own, through real pointer and key events.
  static void initMain() {
    UsePrivateDisplayIfXcb();
    PrepareDesignerProcess();
  }

 private slots:
  // Pressed on the box, its input or its button, the box follows; the
  // release writes both margins as one step, which one undo takes back.
  void aDragSetsBothMarginsAsOneStep_data() {
    QTest::addColumn<QString>("part");
    QTest::newRow("outline") << "outline";
    QTest::newRow("keyword input") << "input";
    QTest::newRow("button") << "button";
  }
  void aDragSetsBothMarginsAsOneStep() {
    QFETCH(QString, part);
    DragWindow f;
    // The page counts in CSS pixels at the screen's scale, as the pane does.
    QCOMPARE(EvaluateInPage(f.pane()->page(), QStringLiteral("String(devicePixelRatio)")).toDouble(),
             f.pane()->devicePixelRatioF());
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
      QCOMPARE(f.pane()->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    QCOMPARE(f.hint(), kHint);
    const QJsonObject before = f.box();
    QCOMPARE(before.value("cursor").toString(), QStringLiteral("move"));
    f.drag(f.point(part), QPoint(-120, 20));
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("120"), 10000);
    QCOMPARE(f.top(), QStringLiteral("20"));
    QVERIFY(f.hint().isEmpty());
    // Drawn where it was dropped, its style as the page had it.
    const QJsonObject after = f.box();
    QCOMPARE(after.value("left").toDouble() - before.value("left").toDouble(), -120.0);
    QCOMPARE(after.value("top").toDouble() - before.value("top").toDouble(), 20.0);
    QCOMPARE(after.value("style"), before.value("style"));
    // The code copied places the box there.
    f.click("btntiqu");
    QVERIFY(f.holder("mmozongdaima").find("top:-135px;right:120px") != std::string::npos);
    f.undo();
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.top(), QStringLiteral("0"));
    QCOMPARE(f.steps(), 0);
  }

  // Within 5 px of the block's top edge the box snaps onto it, unless Alt
  // is held; the label shows the margins as they will be.
  void theBoxSnapsUnlessAltIsHeld_data() {
    QTest::addColumn<bool>("alt");
    QTest::newRow("snapped") << false;
    QTest::newRow("Alt held") << true;
  }
  void theBoxSnapsUnlessAltIsHeld() {
    QFETCH(bool, alt);
    DragWindow f;
    f.set("edtdingbianju", QStringLiteral("20"));
    f.previewAgain();
    const QJsonObject box = f.box();
    // The box's top 2 px below the block's once moved.
    const int dy = qRound(box.value("blockTop").toDouble() - box.value("top").toDouble()) + 2;
    QVERIFY(dy < -4);
    const QString top = QString::number(20 + (alt ? dy : dy - 2));
    const QPoint from = f.point("box");
    f.press(from, QPoint(0, dy), alt ? Qt::AltModifier : Qt::NoModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxDrag.label")),
                              QStringLiteral("右 0 px · 上 %1 px").arg(top), 10000);
    QCOMPARE(f.top(), QStringLiteral("20"));
    f.release(from + QPoint(0, dy), alt ? Qt::AltModifier : Qt::NoModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), top, 10000);
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.box().value("top").toDouble() - box.value("top").toDouble(), top.toDouble() - 20);
  }

  // The label, the field and the drawn box agree: in the shop view the box
  // stands 顶边距 below the banner's top (the font's metrics may move it by
  // a pixel); the page as written draws it 5 px higher.
  void theLabelsMarginIsWhereTheBoxIsDrawn() {
    DragWindow f;
    const QJsonObject box = f.box();
    const int drawnAt = TestViewAsWritten() ? 35 : 40;
    f.press(f.point("box"), QPoint(0, 40));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxDrag.label")),
                              QStringLiteral("右 0 px · 上 40 px"), 10000);
    QVERIFY(qAbs(f.box().value("top").toDouble() - box.value("blockTop").toDouble() - drawnAt) <= 1);
    f.release(f.point("box"));
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), QStringLiteral("40"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(f.box().value("top").toDouble() - box.value("blockTop").toDouble() - drawnAt) <= 1,
                             10000);
  }

  // With the live preview on, the pane's box takes the generated style of
  // the new margins in place: no reload.
  void aLiveDragLeavesTheGeneratedBoxWithoutReload() {
    DragWindow f(WindowFixture::Live::On);
    QSignalSpy loads(f.pane(), &QWebEngineView::loadStarted);
    const QJsonObject before = f.box();
    const BoxPlacing *placing = f.window.findChild<BoxPlacing *>();
    const int reads = placing->numbersRead();
    f.drag(f.point("box"), QPoint(-120, 20));
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("120"), 10000);
    // The drop is one change of the design: its numbers are read once.
    QCOMPARE(placing->numbersRead() - reads, 1);
    const markup::PreviewStart start = markup::StartPreview(SettingsOfWindow(&f.window));
    const std::string style = markup::BuildBoxStyle(start.settings, start.placement);
    QVERIFY(style.find("top:-135px;right:120px") != std::string::npos);
    QTRY_COMPARE_WITH_TIMEOUT(f.box().value("style").toString(), QString::fromStdString(style), 10000);
    const QJsonObject after = f.box();
    QCOMPARE(after.value("left").toDouble() - before.value("left").toDouble(), -120.0);
    QCOMPARE(after.value("top").toDouble() - before.value("top").toDouble(), 20.0);
    QCOMPARE(loads.count(), 0);
  }

  // A click in the box's keyword input selects the box: the arrow keys
  // move it and typing changes nothing; Ctrl+click types, as on the page.
  void aClickSelectsTheBoxAndCtrlClickTypes() {
    DragWindow f;
    const QPoint at = f.point("input") + QPoint(3, 2);
    const QString value = QStringLiteral("document.querySelector('input.keyword').value");
    const QString shown = EvaluateInPage(f.pane()->page(), value);
    f.clickAt(at);
    QTest::qWait(100);
    f.type(QStringLiteral("abc"));
    f.key(Qt::Key_Left);
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("1"), 10000);
    QCOMPARE(EvaluateInPage(f.pane()->page(), value), shown);
    f.clickAt(at, Qt::ControlModifier);
    QTest::qWait(100);
    f.key(Qt::Key_End);
    f.type(QStringLiteral("abc"));
    QTRY_COMPARE_WITH_TIMEOUT(EvaluateInPage(f.pane()->page(), value), shown + QStringLiteral("abc"), 10000);
    // Arrows move the caret in the input, not the box.
    f.key(Qt::Key_Left);
    QTest::qWait(200);
    QCOMPARE(f.right(), QStringLiteral("1"));
  }

  // A click on the box's button selects the box and searches nothing;
  // Ctrl+click searches, in the web browser.
  void aClickOnTheButtonSelectsAndCtrlClickSearches() {
    UrlRecorder browser(QStringLiteral("http"));
    DragWindow f;
    f.clickAt(f.point("button"));
    QTest::qWait(100);
    f.key(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), QStringLiteral("-1"), 10000);
    QTest::qWait(300);
    QCOMPARE(browser.opened.size(), 0);
    f.clickAt(f.point("button"), Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, 10000);
    QCOMPARE(browser.opened[0], QUrl(f.field("edtdizhi")->text() + QStringLiteral("/search.htm?search=y&v=1&keyword=") +
                                     f.field("edtguanjianzi")->text()));
  }

  // Each handle sets its field as one step, the label showing the number;
  // the box grows from its right edge, which stays where 右边距 holds it.
  void aHandleSetsItsField_data() {
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("number");
    QTest::newRow("keyword input's right edge")
        << "inputEdge" << QPoint(40, 3) << "edtwenbenkuan" << QStringLiteral("文本框宽度 240 px") << "240";
    QTest::newRow("button's right edge")
        << "buttonEdge" << QPoint(-15, 0) << "edtanniukuan" << QStringLiteral("按钮宽度 60 px") << "60";
    QTest::newRow("box's bottom edge")
        << "bottomEdge" << QPoint(6, 10) << "edtgaodu" << QStringLiteral("搜索框高度 45 px") << "45";
  }
  void aHandleSetsItsField() {
    QFETCH(QString, edge);
    QFETCH(QPoint, by);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, number);
    DragWindow f;
    const QString before = f.field(qPrintable(field))->text();
    const QJsonObject box = f.box();
    const QPoint from = f.point(edge);
    f.press(from, by);
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxDrag.label")), label, 10000);
    QCOMPARE(f.field(qPrintable(field))->text(), before);
    f.release(from + by);
    QTRY_COMPARE_WITH_TIMEOUT(f.field(qPrintable(field))->text(), number, 10000);
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.top(), QStringLiteral("0"));
    const QJsonObject sized = f.box();
    const double grown = number.toDouble() - before.toDouble();
    QCOMPARE(sized.value("right").toDouble(), box.value("right").toDouble());
    QCOMPARE(sized.value("top").toDouble(), box.value("top").toDouble());
    if (field == QLatin1String("edtgaodu")) {
      QCOMPARE(sized.value("bottom").toDouble() - box.value("bottom").toDouble(), grown);
    } else {
      QCOMPARE(sized.value("left").toDouble() - box.value("left").toDouble(), -grown);
    }
    f.undo();
    QCOMPARE(f.field(qPrintable(field))->text(), before);
    QCOMPARE(f.steps(), 0);
  }

  // After a drag the box stays selected: arrows by 1, Shift by 10, a run of
  // them one step; Escape ends the selection.
  void arrowKeysNudgeTheSelectedBox() {
    DragWindow f;
    f.drag(f.point("box"), QPoint(-120, 20));
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("120"), 10000);
    const QJsonObject dropped = f.box();
    for (int i = 0; i < 3; ++i) {
      f.key(Qt::Key_Left);
    }
    f.key(Qt::Key_Down, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), QStringLiteral("30"), 10000);
    QCOMPARE(f.right(), QStringLiteral("123"));
    QTRY_COMPARE_WITH_TIMEOUT(f.box().value("left").toDouble() - dropped.value("left").toDouble(), -3.0, 10000);
    // On a scaled screen the font's metrics, in device pixels, may leave the
    // box's top a fraction off the CSS pixel.
    QVERIFY(qAbs(f.box().value("top").toDouble() - dropped.value("top").toDouble() - 10.0) < 0.01);
    f.undo();
    QCOMPARE(f.right(), QStringLiteral("120"));
    QCOMPARE(f.top(), QStringLiteral("20"));
    f.key(Qt::Key_Escape);
    f.key(Qt::Key_Left);
    QTest::qWait(200);
    QCOMPARE(f.right(), QStringLiteral("120"));
  }

  // A click on the box's outline selects it too.
  void aClickOnTheBoxSelectsIt() {
    DragWindow f;
    f.clickAt(f.point("outline"));
    QTest::qWait(100);
    f.key(Qt::Key_Up, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), QStringLiteral("-10"), 10000);
    QCOMPARE(f.right(), QStringLiteral("0"));
  }

  void aBadNumberTurnsDraggingOff() {
    DragWindow f;
    f.set("edtdingbianju", QStringLiteral("1O"));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("String(searchBoxDrag.movable())")), QStringLiteral("false"), 10000);
    // The pane is out of date now, and says so in a strip that moves the
    // page down: the drag starts once the page is where it stays.
    QTRY_VERIFY_WITH_TIMEOUT(f.notice().contains(QStringLiteral("预览不是最新的")), 10000);
    QTest::qWait(100);
    const QJsonObject before = f.box();
    f.drag(f.point("box"), QPoint(-120, 20));
    // The refusal's notice, beside the one saying the pane is out of date.
    QTRY_VERIFY2_WITH_TIMEOUT(
        f.notice().contains(QStringLiteral("“顶边距”")) && f.notice().contains(QStringLiteral("“1O”")),
        qPrintable(f.notice()), 10000);
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.top(), QStringLiteral("1O"));
    QCOMPARE(f.box().value("left"), before.value("left"));
    // Mended, the field lets the box move again, and the notice goes.
    f.set("edtdingbianju", QStringLiteral("10"));
    QVERIFY2(!f.notice().contains(QStringLiteral("“顶边距”")), qPrintable(f.notice()));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("String(searchBoxDrag.movable())")), QStringLiteral("true"), 10000);
    f.drag(f.point("box"), QPoint(-120, 20));
    QTRY_COMPARE_WITH_TIMEOUT(f.top(), QStringLiteral("30"), 10000);
  }

  // The page's own scripts see no bridge, and what they make up moves
  // nothing: synthetic pointer and key events, console messages, requests
  // to the pane's scheme.
  void pageScriptsCannotMoveTheBox() {
    DragWindow f;
    // Selected by a real click, so that only the events' origin differs.
    f.clickAt(f.point("outline"));
    QTest::qWait(100);
    const QJsonObject before = f.box();
    const QString seen = EvaluateInPage(f.pane()->page(), QStringLiteral(R"((function () {
      return [typeof qt, typeof QWebChannel, typeof searchBoxDrag, typeof searchBoxPane].join(',');
    })())"));
    QCOMPARE(seen, QStringLiteral("undefined,undefined,undefined,undefined"));
    EvaluateInPage(f.pane()->page(), QStringLiteral(R"((function () {
      var input = document.querySelector('input.keyword');
      var box = input.parentElement;
      while (!/position:relative/.test(box.getAttribute('style') || '')) box = box.parentElement;
      var r = box.getBoundingClientRect();
      var x = r.left + 2, y = r.top + 2;
      function pointer(type, dx, dy) {
        var init = {bubbles: true, cancelable: true, pointerId: 1, isPrimary: true, button: 0, buttons: 1,
                    clientX: x + dx, clientY: y + dy};
        box.dispatchEvent(new PointerEvent(type, init));
        box.dispatchEvent(new MouseEvent(type.replace('pointer', 'mouse'), init));
      }
      pointer('pointerdown', 0, 0);
      for (var i = 1; i <= 8; ++i) pointer('pointermove', -15 * i, 3 * i);
      pointer('pointerup', -120, 24);
      ['ArrowLeft', 'ArrowDown'].forEach(function (key) {
        document.dispatchEvent(new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true}));
      });
      console.log(JSON.stringify({drop: [-120, 20, 1, 0, 0, 275, 35, 950, 150]}));
      console.log('{"type":6,"object":"box","method":"drop","args":[[-120,20,1,0,0,275,35,950,150]]}');
      fetch(location.href + '?drop=-120,20').catch(function () {});
      new Image().src = location.protocol + '//' + location.host + '/drop?dx=-120&dy=20';
      return '';
    })())"));
    QTest::qWait(500);
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.top(), QStringLiteral("0"));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.box().value("left"), before.value("left"));
    QCOMPARE(f.box().value("top"), before.value("top"));
    // The same key and drag by the user do move it: the page's events were
    // the difference.
    f.key(Qt::Key_Left);
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("1"), 10000);
    f.drag(f.point("outline"), QPoint(-120, 20));
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QStringLiteral("121"), 10000);
  }

  // The notice page gets no bridge.
  void onlyThePreviewPageHasTheBridge() {
    DragWindow f;
    QSignalSpy loaded(f.pane(), &QWebEngineView::loadFinished);
    f.window.findChild<QAction *>(QStringLiteral("N3"))->trigger();
    QVERIFY(loaded.wait(20000));
    QTest::qWait(300);
    QCOMPARE(f.inPaneWorld(QStringLiteral("String(typeof searchBoxDrag)")), QStringLiteral("undefined"));
  }
};

QTEST_MAIN(BoxDragTest)
#include "box_drag_test.moc"
