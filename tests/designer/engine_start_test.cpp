#include <QImage>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "designer/Unitsousuokuang.h"
#include "designer/browser_pane.h"
#include "designer/pane_module_loader.h"
#include "designer/startup.h"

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
// with them before their application object).
class EngineStartTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("initialized from a plugin")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must be set before")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("before QtWebEngineCore::initialize")));
  }

  // The pane draws the notice page, through OpenGL where a context can be
  // made (a GPU or a software OpenGL), in software otherwise; the window
  // keeps its one native surface while the engine arrives.
  void paneDrawsTheNoticePageWithoutANewWindow() {
    QVERIFY(!QOpenGLContext::globalShareContext());
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    UsePaneModuleFrom(QStringLiteral(SEARCHBOX_PANE_MODULE_DIR));
    Tfrmsousuokuang window;
    SurfaceCounter surfaces;
    window.winId();
    window.windowHandle()->installEventFilter(&surfaces);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pane = window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        pane->view() && pane->view()->property("title").toString() == QStringLiteral("首页公告"), 30000);

    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    const bool openGL = shared->isValid();
    // The notice page's heading is #f30.
    QTRY_VERIFY2_WITH_TIMEOUT(PixelsOf(pane->view()->grab().toImage(), qRgb(0xff, 0x33, 0x00)) > 200,
                              openGL ? "drawn through OpenGL" : "drawn in software", 30000);
    QCOMPARE(surfaces.created, 0);
    if (!openGL) {
      QSKIP("No OpenGL context can be made here: the software path was checked, the OpenGL one needs a display with OpenGL");
    }
  }
};

QTEST_MAIN(EngineStartTest)
#include "engine_start_test.moc"
