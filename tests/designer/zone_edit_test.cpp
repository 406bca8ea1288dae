// Hot zones edited in the pane with the pointer and the keys, as a seller
// does, and the custom code they change in place.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <optional>

#include "check/check.h"
#include "designer/editing/code_checking.h"
#include "designer/editing/code_fixing.h"
#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/opening/startup.h"
#include "designer/zone_link_dialog.h"
#include "markup/commands.h"
#include "markup/settings.h"
#include "pane_input.h"
#include "private_display.h"
#include "readers.h"
#include "url_recorder.h"
#include "window_fixture.h"

namespace {

// The sample banner, shown from the program at its natural 950 x 150.
QString Banner(const QString &size) {
  return QStringLiteral("<img src=\"%1\" %2 usemap=\"#Map\" border=\"0\">\n")
      .arg(QString::fromUtf8(markup::DefaultCustomImageUrl.data(), markup::DefaultCustomImageUrl.size()), size);
}

// A banner cut into zones, as an image tool writes it: two rectangles, a
// circle and a triangle, clear of the search box at the top right.
const QString kAreas = QStringLiteral(
    "<map name=\"Map\" id=\"Map\">\n"
    "  <area shape=\"rect\" coords=\"20,15,220,95\" href=\"https://shop.example.com/new.htm\" target=\"_blank\">\n"
    "  <area shape=\"rect\" coords=\"300,60,500,140\" href=\"https://shop.example.com/sale.htm\" target=\"_blank\">\n"
    "  <area shape=\"circle\" coords=\"600,100,30\" href=\"https://shop.example.com/gift.htm\">\n"
    "  <area shape=\"poly\" coords=\"560,20,620,20,590,50\" href=\"https://shop.example.com/vip.htm\">\n"
    "</map>\n");

const QString kBlock = Banner(QStringLiteral("width=\"950\" height=\"150\"")) + kAreas;

// The banner shown at half its natural size: areas count in the pixels of
// the image as shown.
const QString kHalfBlock =
    Banner(QStringLiteral("width=\"475\" height=\"75\"")) +
    QStringLiteral("<map name=\"Map\">\n"
                   "  <area shape=\"rect\" coords=\"20,5,120,35\" href=\"https://shop.example.com/new.htm\">\n"
                   "</map>\n");

// The banner shown at half the size its map was drawn for, as a seller
// shrinks an image and keeps its map: zones reach past the image's bottom.
const QString kLargerMapBlock =
    Banner(QStringLiteral("width=\"475\" height=\"75\"")) +
    QStringLiteral("<map name=\"Map\">\n"
                   "  <area shape=\"rect\" coords=\"20,20,220,120\" href=\"https://shop.example.com/new.htm\">\n"
                   "  <area shape=\"circle\" coords=\"300,60,30\" href=\"https://shop.example.com/gift.htm\">\n"
                   "</map>\n");

// The memo's text as the design holds it: lines joined by CR LF.
std::string Setting(QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString(); }

// `text` with its one `from` replaced by `to`.
QString ReplaceOnce(const QString &text, const QString &from, const QString &to) {
  if (text.count(from) != 1) {
    qFatal("not once in the block: %s", qPrintable(from));
  }
  QString replaced = text;
  return replaced.replace(from, to);
}

// Answers the window's question for a new zone's link with the next of
// `answers` (cancelled when none is left), recording what it was asked.
class RecordingLinkDialogs : public LinkDialogs {
 public:
  std::optional<ZoneLink> askForLink(QWidget *owner, const QString &shopAddress) override {
    owners.append(owner);
    prefilled.append(shopAddress);
    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
  }

  QList<QWidget *> owners;
  QStringList prefilled;
  QList<std::optional<ZoneLink>> answers;
};

// The window after one preview of `block`, its zones ready in the pane.
struct ZoneWindow : WindowFixture {
  enum class Scripts { Off, Run };
  explicit ZoneWindow(const QString &block = kBlock, Live live = Live::Off, Scripts scripts = Scripts::Off) {
    window.setLinkDialogs(&links);
    set("mmozidingyi", block);
    if (scripts == Scripts::Run) {
      window.findChild<QAction *>(QStringLiteral("Nyunxingjiaoben"))->trigger();
    }
    if (live == Live::Off) {
      preview();
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(pane(), 20000);
      setLivePreview(true);
    }
    waitForZones();
    original = memo();
    stepsBefore = steps()->count();
  }

  void waitForZones() {
    QTRY_VERIFY_WITH_TIMEOUT(pane() && pane()->url() == previewUrl(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(inPaneWorld(QStringLiteral("String(!!(self.searchBoxZones && searchBoxZones.ready))")),
                              QStringLiteral("true"), 20000);
    // The image laid out at its size.
    QTRY_VERIFY_WITH_TIMEOUT(EvaluateInPage(pane()->page(), QStringLiteral("String(document.images[0].complete)")) ==
                                 QLatin1String("true"),
                             20000);
  }

  QString inPaneWorld(const QString &script) { return EvaluateInPaneWorld(pane()->page(), script); }
  // The zones as the pane draws them: [{shape, coords}].
  QJsonArray zones() {
    return QJsonDocument::fromJson(inPaneWorld(QStringLiteral("searchBoxZones.zones()")).toUtf8()).array();
  }
  int selected() { return inPaneWorld(QStringLiteral("String(searchBoxZones.selected())")).toInt(); }

  // The point of the view at (x, y) CSS pixels of the first image.
  QPoint at(double x, double y) {
    const QJsonArray corner = QJsonDocument::fromJson(EvaluateInPage(pane()->page(), QStringLiteral(R"((function () {
      var image = document.images[0];
      var r = image.getBoundingClientRect();
      return JSON.stringify([r.left + image.clientLeft, r.top + image.clientTop]);
    })())")).toUtf8()).array();
    return QPoint(qRound(corner.at(0).toDouble() + x), qRound(corner.at(1).toDouble() + y));
  }

  PaneInput user() { return PaneInput(pane()); }
  std::string memo() { return SettingsOfWindow(&window).mmozidingyi; }
  // The coords of the area at `index` in the shown document.
  QString shownCoords(int index) {
    return EvaluateInPage(pane()->page(), QStringLiteral("document.querySelectorAll('area')[%1].getAttribute('coords')")
                                              .arg(index));
  }
  // The page's part of the shown document, and of a fresh load of the page
  // the fields give now.
  QString shownPage() { return EvaluateInPage(pane()->page(), PagePart); }
  QString freshPage() {
    return FreshDocument(PanePage(markup::StartPreview(SettingsOfWindow(&window))), previewUrl(), PagePart);
  }
  QUndoStack *steps() { return window.findChild<DesignSession *>()->history()->stack(); }
  void undo() { window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger(); }

  RecordingLinkDialogs links;
  std::string original;  // the custom code at the start
  int stepsBefore = 0;   // the steps of the history then
};

}  // namespace

class ZoneEditTest : public QObject {
  Q_OBJECT

 public:
  // On xcb, on an X server of its own, through real pointer and key events.
  static void initMain() {
    UsePrivateDisplayIfXcb();
    PrepareDesignerProcess();
  }

 private slots:
  // Every area of the image's map is outlined; the pointer over one shows
  // its link.
  void everyAreaIsOutlinedWithItsLink() {
    ZoneWindow f;
    const QJsonArray zones = f.zones();
    QCOMPARE(zones.size(), 4);
    const char *const shapes[] = {"rect", "rect", "circle", "poly"};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(zones[i].toObject().value("shape").toString(), QLatin1String(shapes[i]));
    }
    QCOMPARE(zones[1].toObject().value("coords").toArray(), (QJsonArray{300, 60, 500, 140}));
    f.user().hover(f.at(400, 100));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.hover")),
                              QStringLiteral("https://shop.example.com/sale.htm"), 10000);
    f.user().hover(f.at(590, 35));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.hover")),
                              QStringLiteral("https://shop.example.com/vip.htm"), 10000);
    f.user().hover(f.at(250, 30));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.hover")), QString(), 10000);
  }

  // A drag moves the zone: the label shows the numbers it will have, and
  // the release writes them over its coords and nothing else, as one step
  // that one undo takes back byte for byte. The zone's centre snaps onto
  // the image's centre lines, unless Alt is held; on a scaled image the
  // numbers move by the pixels of the image as shown.
  void aDragMovesTheZonesNumbersOnly_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("coords");
    QTest::addColumn<QString>("moved");
    QTest::newRow("rectangle") << kBlock << QPoint(120, 55) << QPoint(30, 10) << false
                               << "20,15,220,95" << "50,25,250,105";
    QTest::newRow("centred by its own centre") << kBlock << QPoint(120, 55) << QPoint(352, 0) << false
                                               << "20,15,220,95" << "375,15,575,95";
    QTest::newRow("Alt held") << kBlock << QPoint(120, 55) << QPoint(352, 0) << true
                              << "20,15,220,95" << "372,15,572,95";
    QTest::newRow("circle") << kBlock << QPoint(600, 100) << QPoint(-40, 20) << false
                            << "600,100,30" << "560,120,30";
    QTest::newRow("polygon") << kBlock << QPoint(590, 30) << QPoint(-100, 60) << false
                             << "560,20,620,20,590,50" << "460,80,520,80,490,110";
    QTest::newRow("image shown at half its size") << kHalfBlock << QPoint(70, 20) << QPoint(30, 10) << false
                                                  << "20,5,120,35" << "50,15,150,45";
  }
  void aDragMovesTheZonesNumbersOnly() {
    QFETCH(QString, block);
    QFETCH(QPoint, from);
    QFETCH(QPoint, by);
    QFETCH(bool, alt);
    QFETCH(QString, coords);
    QFETCH(QString, moved);
    ZoneWindow f(block);
    const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
    const QPoint start = f.at(from.x(), from.y());
    f.user().press(start, by, modifiers);
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.label")), moved, 10000);
    QCOMPARE(f.memo(), f.original);
    f.user().release(start + by, modifiers);
    const std::string expected = Setting(ReplaceOnce(block, QStringLiteral("coords=\"%1\"").arg(coords),
                                                     QStringLiteral("coords=\"%1\"").arg(moved)));
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), expected, 10000);
    QCOMPARE(f.steps()->count(), f.stepsBefore + 1);
    QCOMPARE(f.steps()->undoText(), QStringLiteral("移动热区"));
    // The pane kept the keyboard, and the zone stays selected.
    QCOMPARE(f.window.focusWidget(), f.pane()->focusProxy());
    QCOMPARE(f.selected(), static_cast<int>(block.left(block.indexOf(coords)).count(QStringLiteral("<area"))) - 1);
    f.undo();
    QCOMPARE(f.memo(), f.original);
  }

  // A rectangle's corner handle and a circle's radius handle resize them.
  void aHandleResizesTheSelectedZone_data() {
    QTest::addColumn<QPoint>("zone");
    QTest::addColumn<QPoint>("handle");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QString>("coords");
    QTest::addColumn<QString>("resized");
    QTest::newRow("rectangle's bottom right") << QPoint(120, 55) << QPoint(220, 95) << QPoint(20, 10)
                                              << "20,15,220,95" << "20,15,240,105";
    QTest::newRow("rectangle's left edge") << QPoint(400, 100) << QPoint(300, 100) << QPoint(-40, 7)
                                           << "300,60,500,140" << "260,60,500,140";
    QTest::newRow("circle's radius") << QPoint(600, 100) << QPoint(630, 100) << QPoint(10, 0)
                                     << "600,100,30" << "600,100,40";
  }
  void aHandleResizesTheSelectedZone() {
    QFETCH(QPoint, zone);
    QFETCH(QPoint, handle);
    QFETCH(QPoint, by);
    QFETCH(QString, coords);
    QFETCH(QString, resized);
    ZoneWindow f;
    f.user().click(f.at(zone.x(), zone.y()));
    QTRY_VERIFY_WITH_TIMEOUT(f.selected() >= 0, 10000);
    const QPoint start = f.at(handle.x(), handle.y());
    f.user().press(start, by);
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.label")), resized, 10000);
    f.user().release(start + by);
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), Setting(ReplaceOnce(kBlock, QStringLiteral("coords=\"%1\"").arg(coords),
                                                            QStringLiteral("coords=\"%1\"").arg(resized))),
                              10000);
    QCOMPARE(f.steps()->count(), f.stepsBefore + 1);
    QCOMPARE(f.steps()->undoText(), QStringLiteral("调整热区大小"));
  }

  // Drawn where there is no zone, a rectangle asks for its link, prefilled
  // with the shop address, and becomes one new line before </map>; Delete
  // removes it; each is one step, and undoing both gives back every byte.
  void aDrawnZoneIsAddedAndDeleted() {
    ZoneWindow f;
    f.links.answers.append(ZoneLink{QStringLiteral("https://shop.example.com/new-arrivals.htm?a=1&b=2"),
                                    QStringLiteral("新品")});
    const QPoint start = f.at(320, 10);
    f.user().press(start, QPoint(60, 30));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.label")), QStringLiteral("320,10,380,40"),
                              10000);
    f.user().release(start + QPoint(60, 30));
    const QString line = QStringLiteral(
        "  <area shape=\"rect\" coords=\"320,10,380,40\" href=\"https://shop.example.com/new-arrivals.htm?a=1&amp;b=2\" "
        "target=\"_blank\" title=\"新品\">\n");
    const std::string added = Setting(ReplaceOnce(kBlock, QStringLiteral("</map>"), line + QStringLiteral("</map>")));
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), added, 10000);
    QCOMPARE(f.links.prefilled, QStringList{f.field("edtdizhi")->text()});
    QCOMPARE(f.links.owners, QList<QWidget *>{&f.window});
    QCOMPARE(f.steps()->undoText(), QStringLiteral("添加热区"));
    // Drawn and selected in the pane before the page reloads.
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 4, 10000);
    QCOMPARE(f.zones().at(4).toObject().value("coords").toArray(), (QJsonArray{320, 10, 380, 40}));

    f.user().key(Qt::Key_Delete);
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), f.original, 10000);
    QCOMPARE(f.steps()->undoText(), QStringLiteral("删除热区"));
    QCOMPARE(f.zones().size(), 4);
    QCOMPARE(f.steps()->count(), f.stepsBefore + 2);
    f.undo();
    QCOMPARE(f.memo(), added);
    f.undo();
    QCOMPARE(f.memo(), f.original);
  }

  // Cancelled, the question adds nothing and leaves no zone drawn.
  void aCancelledZoneAddsNothing() {
    ZoneWindow f;
    const QPoint start = f.at(320, 10);
    f.user().drag(start, QPoint(60, 30));
    QTRY_COMPARE_WITH_TIMEOUT(f.links.prefilled.size(), 1, 10000);
    QTest::qWait(300);
    QCOMPARE(f.memo(), f.original);
    QCOMPARE(f.steps()->count(), f.stepsBefore);
    QCOMPARE(f.zones().size(), 4);
  }

  // An image without a map gets one after it, named and used, on lines of
  // its own in the block's indentation.
  void anImageWithoutAMapGetsOne() {
    const QString image = QStringLiteral("  <img src=\"%1\" width=\"950\" height=\"150\">")
                              .arg(QString::fromUtf8(markup::DefaultCustomImageUrl.data(),
                                                     markup::DefaultCustomImageUrl.size()));
    const QString block = QStringLiteral("<div>\n") + image + QStringLiteral("\n</div>\n");
    ZoneWindow f(block);
    f.links.answers.append(ZoneLink{QStringLiteral("http://shop.example.com/"), QString()});
    f.user().drag(f.at(100, 50), QPoint(80, 40));
    const QString withMap = ReplaceOnce(block, image,
                                        image.chopped(1) + QStringLiteral(" usemap=\"#map1\">\n"
                                                                          "  <map name=\"map1\">\n"
                                                                          "    <area shape=\"rect\" coords=\"100,50,180,90\" "
                                                                          "href=\"http://shop.example.com/\" target=\"_blank\">\n"
                                                                          "  </map>"));
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), Setting(withMap), 10000);
    f.undo();
    QCOMPARE(f.memo(), f.original);
  }

  // A click selects a zone and opens nothing; arrows then move it by 1 px,
  // Shift by 10, a run of them one step, across the live preview's reloads;
  // Ctrl+click follows the link, in the web browser.
  void aClickSelectsAndArrowsNudge() {
    UrlRecorder browser(QStringLiteral("https"));
    ZoneWindow f(kBlock, WindowFixture::Live::On);
    f.user().click(f.at(120, 55));
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 0, 10000);
    f.user().key(Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), Setting(ReplaceOnce(kBlock, QStringLiteral("20,15,220,95"),
                                                            QStringLiteral("21,15,221,95"))),
                              10000);
    // The page reloads with the block; the zone is still selected.
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("JSON.stringify(JSON.parse(searchBoxZones.zones())[0].coords)"
                                                           " + searchBoxZones.selected() + document.readyState")),
                              QStringLiteral("[21,15,221,95]0complete"), 10000);
    f.user().key(Qt::Key_Down, Qt::ShiftModifier);
    f.user().key(Qt::Key_Left);
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), Setting(ReplaceOnce(kBlock, QStringLiteral("20,15,220,95"),
                                                            QStringLiteral("20,25,220,105"))),
                              10000);
    QCOMPARE(f.steps()->count(), f.stepsBefore + 1);
    QCOMPARE(browser.opened, QList<QUrl>());
    f.undo();
    QCOMPARE(f.memo(), f.original);

    f.waitForZones();
    f.user().click(f.at(400, 100), Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://shop.example.com/sale.htm"))},
                              10000);
  }

  // With the live preview on, a zone moved, added, deleted and the steps
  // undone change the shown page in place: no reload, so the pane's script
  // world keeps its mark and the page its scroll offset, and each time the
  // document is the one a fresh load of the new page gives; the zones drawn
  // follow it.
  void liveZoneEditsChangeThePageInPlace() {
    ZoneWindow f(kBlock, WindowFixture::Live::On);
    {
      // Taller than the pane, scrolled a little with the banner in view.
      QSignalSpy loaded(f.pane(), &QWebEngineView::loadFinished);
      f.set("edtzidingyigao", QStringLiteral("3000"));
      QVERIFY(loaded.wait(20000));
      f.waitForZones();
    }
    EvaluateInPage(f.pane()->page(), QStringLiteral("scrollTo(0, 40); ''"));
    QTRY_COMPARE_WITH_TIMEOUT(EvaluateInPage(f.pane()->page(), QStringLiteral("String(scrollY)")), QStringLiteral("40"),
                              10000);
    f.inPaneWorld(QStringLiteral("self.zoneMark = 'kept'; ''"));
    QSignalSpy loads(f.pane(), &QWebEngineView::loadStarted);
    const auto inPlace = [&](const char *step) {
      QTRY_COMPARE_WITH_TIMEOUT(f.shownPage(), f.freshPage(), 10000);
      QVERIFY2(loads.isEmpty(), step);
      QVERIFY2(f.inPaneWorld(QStringLiteral("String(self.zoneMark)")) == QLatin1String("kept"), step);
      QVERIFY2(EvaluateInPage(f.pane()->page(), QStringLiteral("String(scrollY)")) == QLatin1String("40"), step);
    };

    const QPoint start = f.at(120, 55);
    f.user().drag(start, QPoint(30, 10));
    QTRY_COMPARE_WITH_TIMEOUT(f.shownCoords(0), QStringLiteral("50,25,250,105"), 10000);
    inPlace("moved");
    QCOMPARE(f.zones().at(0).toObject().value("coords").toArray(), (QJsonArray{50, 25, 250, 105}));

    f.links.answers.append(ZoneLink{QStringLiteral("https://shop.example.com/a.htm"), QString()});
    f.user().drag(f.at(700, 80), QPoint(60, 40));
    QTRY_COMPARE_WITH_TIMEOUT(f.shownCoords(4), QStringLiteral("700,80,760,120"), 10000);
    inPlace("added");
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 4, 10000);
    QCOMPARE(f.zones().size(), 5);

    f.user().key(Qt::Key_Delete);
    QTRY_COMPARE_WITH_TIMEOUT(EvaluateInPage(f.pane()->page(), QStringLiteral("String(document.querySelectorAll('area').length)")),
                              QStringLiteral("4"), 10000);
    inPlace("deleted");
    QCOMPARE(f.zones().size(), 4);

    f.undo();
    f.undo();
    f.undo();
    QCOMPARE(f.memo(), f.original);
    QTRY_COMPARE_WITH_TIMEOUT(f.shownCoords(0), QStringLiteral("20,15,220,95"), 10000);
    inPlace("undone");
    QCOMPARE(f.zones().size(), 4);
  }

  // Zones of a map drawn for a larger image reach past the image's bottom:
  // they move by the pointer's movement and the arrow keys' steps, never
  // by a jump back inside.
  void aZoneOfALargerMapMovesByThePointer() {
    ZoneWindow f(kLargerMapBlock);
    const QPoint start = f.at(120, 40);
    f.user().press(start, QPoint(0, 10));
    QTRY_COMPARE_WITH_TIMEOUT(f.inPaneWorld(QStringLiteral("searchBoxZones.label")), QStringLiteral("20,30,220,130"),
                              10000);
    f.user().release(start + QPoint(0, 10));
    QTRY_COMPARE_WITH_TIMEOUT(f.memo(), Setting(ReplaceOnce(kLargerMapBlock, QStringLiteral("20,20,220,120"),
                                                            QStringLiteral("20,30,220,130"))),
                              10000);
    f.user().click(f.at(300, 60));
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 1, 10000);
    f.user().key(Qt::Key_Up, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(f.memo().find("coords=\"300,50,30\"") != std::string::npos, 10000);
  }

  // The real dialog, owned by the window: OK only for an http or https
  // address; the title may stay empty.
  // A zone the check finds without a link is shown selected in the pane
  // while the seller is asked for its link, as for a zone drawn.
  void aZoneWithoutALinkIsSelectedAndLinked() {
    const QString block = Banner(QStringLiteral("width=\"950\" height=\"150\"")) +
                          QStringLiteral("<map name=\"Map\">\n"
                                         "  <area shape=\"rect\" coords=\"20,15,220,95\" href=\"https://shop.example.com/new.htm\">\n"
                                         "  <area shape=\"rect\" coords=\"300,60,500,140\">\n"
                                         "</map>\n");
    ZoneWindow f(block);
    auto *checking = f.window.findChild<CodeChecking *>();
    const auto unlinked = [&] {
      return std::find_if(checking->problems().begin(), checking->problems().end(),
                          [](const check::Problem &p) { return p.code == "area-no-href"; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(unlinked() != checking->problems().end(), 10000);
    const check::Problem problem = *unlinked();
    QCOMPARE(f.selected(), -1);
    f.links.answers = {ZoneLink{QStringLiteral("https://shop.example.com/sale.htm"), QString()}};
    QVERIFY(f.window.findChild<CodeFixing *>()->linkZone(problem));
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 1, 5000);
    QCOMPARE(f.memo(), Setting(ReplaceOnce(block, QStringLiteral("coords=\"300,60,500,140\">"),
                                           QStringLiteral("coords=\"300,60,500,140\" href=\"https://shop.example.com/sale.htm\" "
                                                          "target=\"_blank\">"))));
  }

  void theDialogTakesOnlyAWebAddress() {
    ZoneWindow f;
    f.window.setLinkDialogs(nullptr);
    QStringList seen;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto *dialog = f.window.findChild<QDialog *>(QStringLiteral("dlgrequ"));
      if (!dialog || !dialog->isVisible()) {
        return;
      }
      answer.stop();
      seen << QString::number(dialog->isModal());
      auto *link = dialog->findChild<QLineEdit *>(QStringLiteral("edtlianjie"));
      auto *buttons = dialog->findChild<QDialogButtonBox *>();
      QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
      seen << ok->text() << buttons->button(QDialogButtonBox::Cancel)->text();
      seen << link->text() << QString::number(ok->isEnabled());
      link->setText(QStringLiteral("shop.example.com/a.htm"));
      seen << QString::number(ok->isEnabled());
      link->setText(QStringLiteral(" https://shop.example.com/a.htm "));
      seen << QString::number(ok->isEnabled());
      ok->click();
    });
    answer.start();
    f.user().drag(f.at(320, 10), QPoint(60, 30));
    QTRY_VERIFY_WITH_TIMEOUT(f.memo() != f.original, 10000);
    QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("确定"), QStringLiteral("取消"),
                                f.field("edtdizhi")->text(), QStringLiteral("1"),
                                QStringLiteral("0"), QStringLiteral("1")}));
    QVERIFY(f.memo().find("coords=\"320,10,380,40\" href=\"https://shop.example.com/a.htm\" target=\"_blank\">\r\n</map>") !=
            std::string::npos);
  }

  // The page's own scripts, when the pane runs them, see nothing of the
  // pane's, and neither their events nor their changes to an area edit the
  // text: a zone the page moved is not the one the text holds there.
  void pageScriptsCannotEditZones() {
    const QString moving = QStringLiteral(
        "<script>document.querySelectorAll('area')[1].setAttribute('coords', '300,60,480,140');</script>\n");
    ZoneWindow f(kBlock + moving, WindowFixture::Live::Off, ZoneWindow::Scripts::Run);
    QCOMPARE(EvaluateInMainWorld(f.pane()->page(), QStringLiteral("[typeof searchBoxZones, typeof qt].join(',')")),
             QStringLiteral("undefined,undefined"));
    f.user().click(f.at(120, 55));
    QTRY_COMPARE_WITH_TIMEOUT(f.selected(), 0, 10000);
    EvaluateInMainWorld(f.pane()->page(), QStringLiteral(R"((function () {
      var image = document.images[0];
      var r = image.getBoundingClientRect();
      function pointer(type, x, y) {
        var init = {bubbles: true, cancelable: true, pointerId: 1, isPrimary: true, button: 0, buttons: 1,
                    clientX: r.left + x, clientY: r.top + y};
        image.dispatchEvent(new PointerEvent(type, init));
        image.dispatchEvent(new MouseEvent(type.replace('pointer', 'mouse'), init));
      }
      pointer('pointerdown', 120, 55);
      for (var i = 1; i <= 8; ++i) pointer('pointermove', 120 + 5 * i, 55 + 2 * i);
      pointer('pointerup', 160, 71);
      pointer('pointerdown', 250, 20);
      for (var j = 1; j <= 8; ++j) pointer('pointermove', 250 + 5 * j, 20 + 5 * j);
      pointer('pointerup', 290, 60);
      ['ArrowLeft', 'Delete'].forEach(function (key) {
        document.dispatchEvent(new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true}));
      });
      return '';
    })())"));
    QTest::qWait(500);
    QCOMPARE(f.memo(), f.original);
    QCOMPARE(f.links.prefilled.size(), 0);
    // The zone the page's script moved does not move for the user either.
    const QPoint start = f.at(400, 100);
    f.user().drag(start, QPoint(30, 10));
    QTest::qWait(500);
    QCOMPARE(f.memo(), f.original);
    QCOMPARE(f.zones().at(1).toObject().value("coords").toArray(), (QJsonArray{300, 60, 480, 140}));
    QCOMPARE(f.steps()->count(), f.stepsBefore);
  }
};

QTEST_MAIN(ZoneEditTest)
#include "zone_edit_test.moc"
