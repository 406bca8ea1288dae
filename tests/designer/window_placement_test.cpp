#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "designer/pane_host/browser_pane.h"
#include "designer/opening/opening_placement.h"
#include "designer/opening/startup.h"
#include "designer/opening/window_placement.h"
#include "window_fixture.h"

namespace {

// A window manager's frame: a 30 px title bar and 1 px borders.
const QMargins kFrame(1, 30, 1, 1);
const QSize kWindow(1084, 814);
const QSize kWhole(1084, 22 + 382 + 180);

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void placeWindow_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("scrollsWide");
    QTest::addColumn<bool>("scrollsHigh");
    // Where the framed window fits, it is centred on the desktop as it is.
    QTest::newRow("1600 x 1200, task bar 40") << QRect(0, 0, 1600, 1160) << QRect(0, 0, 1600, 1200)
                                              << QRect(257, 177, 1086, 845) << false << false;
    QTest::newRow("two screens side by side") << QRect(1920, 0, 1920, 1040) << QRect(0, 0, 3840, 1080)
                                              << QRect(1377, 117, 1086, 845) << false << false;
    QTest::newRow("centred under a top panel") << QRect(0, 60, 1200, 860) << QRect(0, 0, 1200, 900)
                                               << QRect(57, 60, 1086, 845) << false << false;
    // Where it does not, it fills the available height with its title bar in.
    QTest::newRow("1366 x 768, task bar 40") << QRect(0, 0, 1366, 728) << QRect(0, 0, 1366, 768)
                                             << QRect(140, 0, 1086, 728) << false << false;
    QTest::newRow("1280 x 720 logical, task bar 40") << QRect(0, 0, 1280, 680) << QRect(0, 0, 1280, 720)
                                                     << QRect(97, 0, 1086, 680) << false << false;
    QTest::newRow("1280 x 800, task bar 40") << QRect(0, 0, 1280, 760) << QRect(0, 0, 1280, 800)
                                             << QRect(97, 0, 1086, 760) << false << false;
    QTest::newRow("1366 x 768, top panel 27") << QRect(0, 27, 1366, 741) << QRect(0, 0, 1366, 768)
                                              << QRect(140, 27, 1086, 741) << false << false;
    QTest::newRow("1024 x 768, narrower") << QRect(0, 0, 1024, 728) << QRect(0, 0, 1024, 768)
                                          << QRect(0, 0, 1024, 728) << true << false;
    QTest::newRow("800 x 600, both ways") << QRect(0, 0, 800, 560) << QRect(0, 0, 800, 600)
                                          << QRect(0, 0, 800, 560) << true << true;
  }
  void placeWindow() {
    QFETCH(QRect, available);
    QFETCH(QRect, desktop);
    QFETCH(QRect, frame);
    QFETCH(bool, scrollsWide);
    QFETCH(bool, scrollsHigh);
    const WindowPlacement placement = PlaceWindow(kWindow, kFrame, available, desktop, kWhole);
    QCOMPARE(placement.frame, frame);
    QCOMPARE(placement.geometry, frame.marginsRemoved(kFrame));
    QVERIFY(placement.frame.top() >= available.top());
    QVERIFY(placement.frame.bottom() <= available.bottom());
    QCOMPARE(placement.scrollsWide, scrollsWide);
    QCOMPARE(placement.scrollsHigh, scrollsHigh);
  }
  // The windows open at once cascade by the step while their frames stay in
  // the area, and start over where there is no more room.
  void cascaded_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("cascade");
    QTest::addColumn<QPoint>("offset");
    const QRect roomy(0, 0, 1600, 1160);  // the frame centred at 257, 157: 257 px free right, 158 below
    const QRect low(0, 0, 1366, 728);     // the frame fills the height at x 140: 140 px free right
    QTest::newRow("the first where it was") << roomy << 0 << QPoint(0, 0);
    QTest::newRow("the second down and right") << roomy << 1 << QPoint(30, 30);
    QTest::newRow("the sixth, the last with room below") << roomy << 5 << QPoint(150, 150);
    QTest::newRow("the seventh starts over below") << roomy << 6 << QPoint(180, 0);
    QTest::newRow("no room below: only right") << low << 1 << QPoint(30, 0);
    QTest::newRow("no room below, right full") << low << 5 << QPoint(0, 0);
  }
  void cascaded() {
    QFETCH(QRect, available);
    QFETCH(int, cascade);
    QFETCH(QPoint, offset);
    const WindowPlacement first = PlaceWindow(kWindow, kFrame, available, available, kWhole);
    const WindowPlacement placed = Cascaded(first, available, cascade, 30);
    QCOMPARE(placed.frame, first.frame.translated(offset));
    QCOMPARE(placed.geometry, first.geometry.translated(offset));
    QVERIFY(available.contains(placed.frame));
  }


  // The window is placed as it is shown and again only when its frame comes
  // before its first frame is drawn, whatever order the window system
  // reports things in. Steps: show, announced (shown with a 30 px title bar
  // announced), frame (30 px title bar), other (another frame), broken (a
  // frame read half-updated), paint, activate; each placing
  // is listed as the title bar height it was made with.
  void openingPlacement_data() {
    QTest::addColumn<int>("expectedTitle");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("placings");
    QTest::newRow("frame before show") << 0 << "frame,show,paint,activate" << "30";
    QTest::newRow("frame between show and paint") << 0 << "show,frame,paint,activate" << "0,30";
    QTest::newRow("activation, then frame, before paint") << 0 << "show,activate,frame,paint" << "0,30";
    QTest::newRow("frame after paint") << 0 << "show,paint,frame,activate" << "0";
    QTest::newRow("activation after paint, frame never") << 0 << "show,paint,activate" << "0";
    QTest::newRow("frame as remembered") << 30 << "show,frame,paint" << "30";
    QTest::newRow("remembered frame, another comes late") << 30 << "show,paint,other" << "30";
    QTest::newRow("two frames before paint") << 0 << "show,frame,other,paint,frame" << "0,30,20";
    QTest::newRow("half-updated frame ignored") << 0 << "show,broken,paint,frame" << "0";
    QTest::newRow("shown twice") << 0 << "show,frame,paint,show" << "0,30";
    // A window manager that says its frame before the window is mapped.
    QTest::newRow("frame announced") << 0 << "announced,frame,paint,activate" << "30";
    QTest::newRow("announced, another comes before paint") << 0 << "announced,other,paint" << "30,20";
    QTest::newRow("announced over a remembered one") << 20 << "announced,frame,paint" << "30";
  }
  void openingPlacement() {
    QFETCH(int, expectedTitle);
    QFETCH(QString, steps);
    QFETCH(QString, placings);
    OpeningPlacement opening(QMargins(0, expectedTitle, 0, 0));
    QStringList placed;
    for (const QString &step : steps.split(QLatin1Char(','))) {
      bool place = false;
      if (step == QLatin1String("show")) {
        place = opening.showing();
      } else if (step == QLatin1String("announced")) {
        place = opening.showing(QMargins(0, 30, 0, 0));
      } else if (step == QLatin1String("frame")) {
        place = opening.frameReported(QMargins(0, 30, 0, 0));
      } else if (step == QLatin1String("other")) {
        place = opening.frameReported(QMargins(0, 20, 0, 0));
      } else if (step == QLatin1String("broken")) {
        place = opening.frameReported(QMargins(-799, 30, 0, 0));
      } else if (step == QLatin1String("paint")) {
        opening.painted();
      }
      if (place) {
        placed << QString::number(opening.frame().top());
      }
    }
    QCOMPARE(placed.join(QLatin1Char(',')), placings);
  }

  // At a fractional scale the available area's edges inside the screen move
  // one pixel in, so the frame never reaches a task bar's device pixels.
  void wholeDevicePixels_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("inside");
    QTest::newRow("150 %, task bar 40 at the bottom")
        << QRect(0, 0, 1280, 693) << QRect(0, 0, 1280, 720) << 1.5 << QRect(0, 0, 1280, 692);
    QTest::newRow("125 %, panel 27 at the top")
        << QRect(0, 22, 1536, 842) << QRect(0, 0, 1536, 864) << 1.25 << QRect(0, 23, 1536, 841);
    QTest::newRow("175 %, task bar at the left")
        << QRect(27, 0, 1070, 617) << QRect(0, 0, 1097, 617) << 1.75 << QRect(28, 0, 1069, 617);
    QTest::newRow("100 %") << QRect(0, 0, 1600, 1160) << QRect(0, 0, 1600, 1200) << 1.0
                           << QRect(0, 0, 1600, 1160);
    QTest::newRow("200 %") << QRect(0, 0, 960, 520) << QRect(0, 0, 960, 540) << 2.0
                           << QRect(0, 0, 960, 520);
  }
  void wholeDevicePixels() {
    QFETCH(QRect, available);
    QFETCH(QRect, screen);
    QFETCH(double, ratio);
    QFETCH(QRect, inside);
    QCOMPARE(WholeDevicePixels(available, screen, ratio), inside);
  }

  // 1920 x 1080 at 150 % with a 40 px task bar: Qt reports 693 available
  // rows (1040 / 1.5, rounded); the framed window's bottom must stay above
  // device row 1040, where the task bar starts, even with the device pixel
  // that rounding the window's and its frame's sizes can add.
  void frameStaysAboveTheTaskBarAt150Percent() {
    const QRect screen(0, 0, 1280, 720);
    const QRect available = WholeDevicePixels(QRect(0, 0, 1280, 693), screen, 1.5);
    const WindowPlacement placement = PlaceWindow(kWindow, kFrame, available, screen, kWhole);
    const double deviceBottom = (placement.frame.y() + placement.frame.height()) * 1.5 + 1;
    QVERIFY2(deviceBottom <= 1040, qPrintable(QString::number(deviceBottom)));
  }

  // The window on such areas: the title bar inside the area, the panel whole
  // and unmoved under the pane, the pane taking the height that remains.
  void windowOnTheArea_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("ownSize");
    QTest::newRow("large screen") << QRect(0, 0, 1600, 1160) << true;
    QTest::newRow("1366 x 768, task bar 40") << QRect(0, 0, 1366, 728) << false;
    QTest::newRow("1280 x 720 logical, task bar 40") << QRect(0, 0, 1280, 680) << false;
    QTest::newRow("1280 x 800, task bar 40") << QRect(0, 0, 1280, 760) << false;
    QTest::newRow("1024 x 768, narrower") << QRect(0, 0, 1024, 728) << false;
  }
  void windowOnTheArea() {
    QFETCH(QRect, available);
    QFETCH(bool, ownSize);
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QRect inner = f.window.geometry();
    const QRect outer = f.window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    f.window.placeOn(available, QRect(QPoint(0, 0), available.size() + QSize(0, 40)), frame);

    QTRY_VERIFY2(available.contains(f.window.frameGeometry()), "the framed window stays inside the area");
    const int menuHeight = f.window.menuBar()->height();
    if (ownSize) {
      QCOMPARE(f.window.size(), QSize(1084, 792 + menuHeight));
    }
    auto *client = f.window.findChild<QScrollArea *>(QStringLiteral("client"));
    auto *wb1 = f.window.findChild<QWidget *>(QStringLiteral("wb1"));
    auto *pnl1 = f.window.findChild<QWidget *>(QStringLiteral("pnl1"));
    QTRY_COMPARE(client->geometry(), QRect(0, menuHeight, f.window.width(), f.window.height() - menuHeight));
    QCOMPARE(pnl1->height(), 382);
    QCOMPARE(pnl1->y(), wb1->height());
    QVERIFY(pnl1->width() >= 1084);
    QCOMPARE(f.window.findChild<QGroupBox *>(QStringLiteral("grp4"))->geometry(), QRect(713, 22, 353, 339));
    // The pane takes what the panel leaves, never less than its minimum.
    const int viewport = client->viewport()->height();
    QCOMPARE(wb1->height(), viewport - 382);
    QVERIFY(wb1->height() >= 180);
    // Every button is on screen, or reachable by scrolling sideways.
    const bool wide = f.window.width() >= 1084;
    QTRY_COMPARE(client->horizontalScrollBar()->isVisible(), !wide);
    for (const char *name : {"btntiaoshi", "btnsousuokuang", "btntiqu"}) {
      auto *button = f.window.findChild<QPushButton *>(QLatin1String(name));
      const QRect onWindow(button->mapTo(&f.window, QPoint(0, 0)), button->size());
      QVERIFY2(QRect(QPoint(0, 0), f.window.size()).contains(onWindow) || !wide, name);
      QVERIFY2(onWindow.bottom() < f.window.height(), name);
    }
  }

  // On a laptop screen, where the window is shrunk to fit, notices over the
  // pane take the page's room: no control of the form moves or resizes, and
  // no scroll bar comes.
  void noticesLeaveTheFormInPlace() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QRect available(0, 0, 1366, 728);
    f.window.placeOn(available, QRect(0, 0, 1366, 768), QMargins());
    QTRY_COMPARE(f.window.height(), 728);
    auto *client = f.window.findChild<QScrollArea *>(QStringLiteral("client"));
    auto *pane = f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
    const auto places = [&] {
      QStringList places;
      for (QWidget *control : f.window.findChildren<QWidget *>()) {
        if (!control->objectName().isEmpty() && !pane->isAncestorOf(control) && control->isVisible()) {
          places << control->objectName() + QLatin1Char(' ') +
                        QString::number(control->mapTo(&f.window, QPoint(0, 0)).y()) + QLatin1Char(' ') +
                        QString::number(control->height());
        }
      }
      return places;
    };
    QTest::qWait(100);
    const QStringList before = places();
    QCOMPARE(before.filter(QStringLiteral("btntiqu ")).size(), 1);
    pane->showNotice(QStringLiteral("test"), QStringLiteral("“右边距”里的“3O”不是整数，预览停在上一次的样子：请在“右边距”里填写整数。"));
    pane->showNotice(QStringLiteral("other"), QString(40, QChar(0x5b57)));
    QTest::qWait(100);
    QCOMPARE(places(), before);
    QVERIFY(!client->verticalScrollBar()->isVisible());
    pane->withdrawNotice(QStringLiteral("test"));
    pane->withdrawNotice(QStringLiteral("other"));
    QTest::qWait(100);
    QCOMPARE(places(), before);
  }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
