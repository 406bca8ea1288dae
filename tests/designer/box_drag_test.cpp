#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cmath>
#include <limits>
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
// grabs; the edges as drawn.
const char kBoxScript[] = R"((function () {
  var box = @BOX@;
  if (!box) return '';
  function centre(element) {
    var r = element.getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
  }
  var r = box.getBoundingClientRect();
  var block = box.parentElement.getBoundingClientRect();
  var input = box.querySelector('input.keyword').getBoundingClientRect();
  var button = box.querySelector('input.submit').getBoundingClientRect();
  var middle = Math.round(r.top + r.height / 2);
  return JSON.stringify({left: r.left, top: r.top, right: r.right, bottom: r.bottom, blockTop: block.top,
                         blockLeft: block.left, blockWidth: block.width, inputRight: input.right,
                         buttonRight: button.right, box: centre(box), outline: [Math.round(r.left - 2), Math.round(r.top + r.height / 2)],
                         input: centre(box.querySelector('input.keyword')),
                         button: centre(box.querySelector('input.submit')),
                         inputEdge: [Math.round(input.right), middle], buttonEdge: [Math.round(button.right - 1), middle],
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
    QTRY_VERIFY_WITH_TIMEOUT(pane() && pane()->url() == previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(pane()->page()).contains(QStringLiteral("热搜：")), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(inPaneWorld(QStringLiteral("String(!!(self.searchBoxDrag && self.searchBoxDrag.ready))")),
                              QStringLiteral("true"), 20000);
  }

  QString inPaneWorld(const QString &script) { return EvaluateInPaneWorld(pane()->page(), script); }
  QJsonObject box() {
    const QString script = QString::fromLatin1(kBoxScript).replace(QLatin1String("@BOX@"), PreviewBoxExpression());
    return QJsonDocument::fromJson(EvaluateInPage(pane()->page(), script).toUtf8()).object();
  }
  // Previews again after fields changed, and waits for the box.
  void previewAgain() {
    QSignalSpy loaded(pane(), &QWebEngineView::loadFinished);
    preview();
    QVERIFY(loaded.wait(20000));
    QTRY_COMPARE_WITH_TIMEOUT(inPaneWorld(QStringLiteral("String(!!(self.searchBoxDrag && self.searchBoxDrag.ready))")),
                              QStringLiteral("true"), 20000);
  }
  // The number a drag's label shows for `what` ("右", "上", or a size field).
  int labelled(const QString &what) {
    const QRegularExpressionMatch found =
        QRegularExpression(QRegularExpression::escape(what) + QStringLiteral(" (-?\\d+) px"))
            .match(inPaneWorld(QStringLiteral("searchBoxDrag.label")));
    return found.hasMatch() ? found.captured(1).toInt() : std::numeric_limits<int>::min();
  }
  // The handles' bars as drawn: their centres in the view.
  QJsonArray grips() {
    return QJsonDocument::fromJson(inPaneWorld(QStringLiteral("searchBoxDrag.grips()")).toUtf8()).array();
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
  // a width's handle moves 右边距 in the same step, so that the box's left
  // edge stays and the dragged edge follows the pointer; the height's grows
  // the box downwards.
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
    const double grown = number.toDouble() - before.toDouble();
    const bool height = field == QLatin1String("edtgaodu");
    QCOMPARE(f.right(), height ? QStringLiteral("0") : QString::number(-grown));
    QCOMPARE(f.top(), QStringLiteral("0"));
    QCOMPARE(f.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->text(), QStringLiteral("撤销 调整搜索框大小"));
    const QJsonObject sized = f.box();
    QCOMPARE(sized.value("left").toDouble(), box.value("left").toDouble());
    QCOMPARE(sized.value("top").toDouble(), box.value("top").toDouble());
    if (height) {
      QCOMPARE(sized.value("bottom").toDouble() - box.value("bottom").toDouble(), grown);
    } else {
      QCOMPARE(sized.value("right").toDouble() - box.value("right").toDouble(), grown);
    }
    f.undo();
    QCOMPARE(f.field(qPrintable(field))->text(), before);
    QCOMPARE(f.right(), QStringLiteral("0"));
    QCOMPARE(f.steps(), 0);
  }

  // Dragged onto the block's centre line, from the right or from the left,
  // the box snaps onto it: the label, the field and the box's place agree,
  // and the box stays where it was drawn when the button goes up. The
  // default box is 275 px wide: its centre is half a pixel off the line,
  // and the half-pixel shift rounds away from zero, as the window rounds.
  void theCentreSnapShowsWritesAndDrawsOneNumber_data() {
    QTest::addColumn<int>("startRight");
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("right");
    // From 右边距 0 the centre is at 812.5: 335 px left of it it is 2.5 px
    // off the line, and snaps 3 px further.
    QTest::newRow("from the right") << 0 << -335 << 338;
    // From 右边距 600 the centre is at 212.5: 260 px right, 2.5 px short.
    QTest::newRow("from the left") << 600 << 260 << 337;
  }
  void theCentreSnapShowsWritesAndDrawsOneNumber() {
    QFETCH(int, startRight);
    QFETCH(int, by);
    QFETCH(int, right);
    DragWindow f;
    if (startRight != 0) {
      f.set("edtyoubianju", QString::number(startRight));
      f.previewAgain();
    }
    const QJsonObject before = f.box();
    const QPoint from = f.point("box");
    f.press(from, QPoint(by, 0));
    QTRY_COMPARE_WITH_TIMEOUT(f.labelled(QStringLiteral("右")), right, 10000);
    const int top = f.labelled(QStringLiteral("上"));
    const QJsonObject drawn = f.box();
    const double centre = drawn.value("left").toDouble() - drawn.value("blockLeft").toDouble() +
                          (drawn.value("right").toDouble() - drawn.value("left").toDouble()) / 2;
    QVERIFY2(std::fabs(centre - drawn.value("blockWidth").toDouble() / 2) <= 0.5, qPrintable(QString::number(centre)));
    QCOMPARE(drawn.value("left").toDouble() - before.value("left").toDouble(), double(startRight - right));
    f.release(from + QPoint(by, 0));
    QTRY_COMPARE_WITH_TIMEOUT(f.right(), QString::number(right), 10000);
    QCOMPARE(f.top(), QString::number(top));
    QTest::qWait(100);
    QCOMPARE(f.box().value("left").toDouble(), drawn.value("left").toDouble());
    QCOMPARE(f.box().value("top").toDouble(), drawn.value("top").toDouble());
  }

  // A width's handle dragged either way stays under the pointer, drawn on
  // the edge it grabs, and the box's left edge stays put, whatever the
  // border's width; 右边距 follows in the same step.
  void aWidthHandleStaysUnderThePointer_data() {
    QTest::addColumn<QString>("edge");
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("border");
    for (const char *border : {"0", "1", "2"}) {
      for (const int by : {30, -30}) {
        QTest::addRow("keyword input %+d, border %s", by, border) << "input" << by << border;
        QTest::addRow("button %+d, border %s", by, border) << "button" << by << border;
      }
    }
  }
  void aWidthHandleStaysUnderThePointer() {
    QFETCH(QString, edge);
    QFETCH(int, by);
    QFETCH(QString, border);
    DragWindow f;
    // Room on the right for the pointer, and the border's width.
    f.set("edtyoubianju", QStringLiteral("100"));
    f.set("cbbxiankuan", border);
    f.previewAgain();
    const bool input = edge == QLatin1String("input");
    const char *field = input ? "edtwenbenkuan" : "edtanniukuan";
    const QString width = f.field(field)->text();
    const QString edgeName = input ? QStringLiteral("inputRight") : QStringLiteral("buttonRight");
    const QJsonObject before = f.box();
    const double edgeX = before.value(edgeName).toDouble();
    const QPoint from = f.point(input ? "inputEdge" : "buttonEdge");
    // The handle is drawn on the edge as the page draws it.
    f.user().hover(from);
    QTRY_COMPARE_WITH_TIMEOUT(f.grips().size(), 3, 10000);
    QVERIFY2(std::fabs(f.grips().at(input ? 0 : 1).toArray().at(0).toDouble() - edgeX) <= 0.5,
             qPrintable(QString::number(edgeX)));
    f.press(from, QPoint(by, 0));
    QTRY_COMPARE_WITH_TIMEOUT(f.labelled(input ? QStringLiteral("文本框宽度") : QStringLiteral("按钮宽度")),
                              width.toInt() + by, 10000);
    const auto under = [&](const QJsonObject &box, const char *when) {
      QCOMPARE(box.value("left").toDouble(), before.value("left").toDouble());
      QVERIFY2(std::fabs(box.value(edgeName).toDouble() - (edgeX + by)) <= 0.5, when);
      QVERIFY2(std::fabs(f.grips().at(input ? 0 : 1).toArray().at(0).toDouble() - (edgeX + by)) <= 0.5, when);
    };
    under(f.box(), "while dragged");
    f.release(from + QPoint(by, 0));
    QTRY_COMPARE_WITH_TIMEOUT(f.field(field)->text(), QString::number(width.toInt() + by), 10000);
    QCOMPARE(f.right(), QString::number(100 - by));
    QTest::qWait(100);
    under(f.box(), "once released");
    f.undo();
    QCOMPARE(f.field(field)->text(), width);
    QCOMPARE(f.right(), QStringLiteral("100"));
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
      var box = @BOX@;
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
    })())").replace(QLatin1String("@BOX@"), PreviewBoxExpression()));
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
