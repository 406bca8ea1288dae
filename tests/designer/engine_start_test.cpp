#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "designer/Unitsousuokuang.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/pane_host/pane_module_loader.h"
#include "designer/opening/startup.h"
#include "private_display.h"

#include <xcb/xcb.h>

namespace {

// Counts the native surfaces made for a window: a second one is the window
// torn down and mapped again.
class SurfaceCounter : public QObject {
 public:
  int created = 0;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
      ++created;
    }
    return false;
  }
};

// Counts the X server's map and unmap notifications of the process's
// windows: a window made anew is unmapped, and its new native window mapped.
class MapCounter : public QAbstractNativeEventFilter {
 public:
  MapCounter() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~MapCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  int maps = 0;
  int unmaps = 0;

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
    if (eventType == "xcb_generic_event_t") {
      const auto type = static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f;
      maps += type == XCB_MAP_NOTIFY ? 1 : 0;
      unmaps += type == XCB_UNMAP_NOTIFY ? 1 : 0;
    }
    return false;
  }
};

// How many pixels of `image` have the colour `rgb`, give or take a little
// for anti-aliasing.
int PixelsOf(const QImage &image, QRgb rgb) {
  int count = 0;
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (qAbs(qRed(line[x]) - qRed(rgb)) < 8 && qAbs(qGreen(line[x]) - qGreen(rgb)) < 8 &&
          qAbs(qBlue(line[x]) - qBlue(rgb)) < 8) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace

// The web engine starts once the window is on screen, in a process that set
// nothing for OpenGL before its application object and, like the program,
// links no part of the engine (the other window tests link it, so it loads
// with them before their application object). On xcb, on an X server of its
// own; with SEARCHBOX_PANE_RENDERING=opengl, the OpenGL rendering.
class EngineStartTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() {
    UsePrivateDisplayIfXcb();
    PrepareDesignerProcess();
  }

 private slots:
  void init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("initialized from a plugin")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must be set before")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("before QtWebEngineCore::initialize")));
  }

  // The pane draws the notice page, in software unless OpenGL was chosen
  // and works; the window keeps its one native window, mapped once, from
  // its first frame until the page shows.
  void paneDrawsTheNoticePageInTheSameWindow() {
    QVERIFY(!QOpenGLContext::globalShareContext());
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    UsePaneModuleFrom(QStringLiteral(SEARCHBOX_PANE_MODULE_DIR));
    MapCounter maps;
    Tfrmsousuokuang window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();
    SurfaceCounter surfaces;
    window.windowHandle()->installEventFilter(&surfaces);
    auto *pane = window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        pane->view() && pane->view()->property("title").toString() == QStringLiteral("首页公告"), 30000);

    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    const bool openGL = shared && shared->isValid();
    // Drawing in software the engine needs no OpenGL context, and none is made.
    QVERIFY(ChosenPaneRendering() == PaneRendering::OpenGL || !openGL);
    // The notice page's heading is #f30.
    QTRY_VERIFY2_WITH_TIMEOUT(PixelsOf(pane->view()->grab().toImage(), qRgb(0xff, 0x33, 0x00)) > 200,
                              openGL ? "drawn through OpenGL" : "drawn in software", 30000);
    QCOMPARE(window.winId(), id);
    QCOMPARE(surfaces.created, 0);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      QCOMPARE(maps.maps, 1);
      QCOMPARE(maps.unmaps, 0);
    }
    if (ChosenPaneRendering() == PaneRendering::OpenGL && !openGL) {
      QSKIP("No OpenGL context can be made here: the software fallback was checked");
    }
  }
};

QTEST_MAIN(EngineStartTest)
#include "engine_start_test.moc"
