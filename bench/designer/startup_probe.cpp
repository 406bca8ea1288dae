// window_startup_probe: one start of the designer window, timed from the
// driver's spawn. A program of its own that links no part of the web engine,
// like the designer itself, so that what the engine costs at start-up shows.
//
//   window_startup_probe --variant deferred|plain|floor --spawn-ns N --settle-ms N
//
// "deferred" is the window as the program starts it; "plain" makes the
// browser view before the first show (through the notice menu entry); "floor"
// is the same window without any web engine (the pane's module is not
// found). One RESULT line: the first frame, the first key handled, the maps,
// the notice page shown (not for the floor) and the process tree's PSS
// --settle-ms after that (after the key for the floor).

#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define BENCH_HAVE_XCB 1
#endif

#include "bench_support.h"
#include "designer/Unitsousuokuang.h"
#include "designer/browser_pane.h"
#include "designer/pane_module_loader.h"
#include "designer/startup.h"

namespace {

// Counts the X server's MapNotify events for the main window's native
// windows: the map count the user sees as flicker, independent of Qt's own
// bookkeeping.
class MapCounter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
#ifdef BENCH_HAVE_XCB
    if (eventType == "xcb_generic_event_t") {
      const auto *event = static_cast<const xcb_generic_event_t *>(message);
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto *map = static_cast<const xcb_map_notify_event_t *>(message);
        if (windows.contains(map->window)) {
          ++maps;
        }
      }
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
  }

  QSet<quint32> windows;
  int maps = 0;
};

QString OpenGLRenderer() {
  QOpenGLContext *shared = QOpenGLContext::globalShareContext();
  if (!shared || !shared->isValid()) {
    return QStringLiteral("none");
  }
  QOpenGLContext context;
  context.setShareContext(shared);
  QOffscreenSurface surface;
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    return QStringLiteral("unusable");
  }
  const auto *renderer =
      reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
  const QString name = renderer ? QString::fromLatin1(renderer) : QStringLiteral("unknown");
  context.doneCurrent();
  return QString(name).replace(QLatin1Char(' '), QLatin1Char('_'));
}

int RunStartupProbe(int &argc, char **argv, const QString &variant, std::int64_t spawnNs,
                    int settleMs) {
  // As the program does; the bench must start the window the same way.
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  const std::int64_t applicationNs = MonotonicNs();
  const bool plain = variant == QLatin1String("plain");
  const bool floor = variant == QLatin1String("floor");
  UsePaneModuleFrom(floor ? QStringLiteral("/nonexistent/no-engine")
                          : QStringLiteral(SEARCHBOX_PANE_MODULE_DIR));
  // Settings of the bench's own, with the live preview off: the key typed as
  // the window appears must not replace the notice page being timed.
  QStandardPaths::setTestModeEnabled(true);
  QSettings().setValue(QStringLiteral("livePreview"), false);

  MapCounter mapCounter;
  application.installNativeEventFilter(&mapCounter);

  Tfrmsousuokuang window;
  auto *pane = window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
  auto *address = window.findChild<QLineEdit *>(QStringLiteral("edtdizhi"));
  const QString addressBefore = address->text();

  std::int64_t firstPaintEventNs = 0;
  std::int64_t firstFrameNs = 0;
  std::int64_t keyNs = 0;
  int surfaces = 0;
  int exposures = 0;
  bool exposed = false;
  bool sawPaint = false;

  QObject::connect(address, &QLineEdit::textEdited, address, [&] {
    if (!keyNs) {
      keyNs = MonotonicNs();
    }
  });

  application.afterNotify = [&](QObject *receiver, QEvent *event, int depth) {
    // Pointers are compared, never followed: the receiver may be gone.
    QWindow *handle = window.windowHandle();
    if (receiver == &window && event->type() == QEvent::Paint && !sawPaint) {
      sawPaint = true;
      firstPaintEventNs = MonotonicNs();
    }
    if (handle && receiver == handle) {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceCreated) {
        ++surfaces;
        mapCounter.windows.insert(static_cast<quint32>(handle->winId()));
      } else if (event->type() == QEvent::Expose) {
        if (handle->isExposed() && !exposed) {
          ++exposures;
        }
        exposed = handle->isExposed();
      }
    }
    // The event loop's dispatch that painted the window has returned: the
    // frame has been flushed to the window system.
    if (depth == 0 && sawPaint && !firstFrameNs) {
      firstFrameNs = MonotonicNs();
      // A key typed the moment the window appears, queued like one from the
      // window system: it is handled when the event loop next gets to it.
      QCoreApplication::postEvent(
          handle, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
      QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A,
                                                        Qt::NoModifier, QStringLiteral("a")));
    }
  };

  if (plain) {
    window.findChild<QAction *>(QStringLiteral("N3"))->trigger();
  }
  window.show();

  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, [&] {
    std::fprintf(stderr, "startup probe: timed out (frame %d, key %d, pane %d, title \"%s\", url %s)\n",
                 firstFrameNs != 0, keyNs != 0, pane->view() != nullptr,
                 pane->view() ? qPrintable(pane->view()->property("title").toString()) : "",
                 pane->view() ? qPrintable(pane->view()->property("url").toString()) : "");
    std::_Exit(2);
  });
  timeout.start(90000);

  auto report = [&](std::int64_t noticeNs) {
    int processes = 0;
    const std::int64_t pssKb = TreePssKb(static_cast<int>(getpid()), &processes);
    const bool keyTyped = address->text() == addressBefore + QLatin1Char('a');
    const bool openGLChild =
        window.findChild<QOpenGLWidget *>(QStringLiteral("openGLSurface")) != nullptr;
    PrintResult({QStringLiteral("probe=startup"), QStringLiteral("variant=") + variant,
                 QStringLiteral("platform=") + QGuiApplication::platformName(),
                 QStringLiteral("app_ms=%1").arg(MsBetween(spawnNs, applicationNs)),
                 QStringLiteral("paint_event_ms=%1").arg(MsBetween(spawnNs, firstPaintEventNs)),
                 QStringLiteral("paint_ms=%1").arg(MsBetween(spawnNs, firstFrameNs)),
                 QStringLiteral("key_ms=%1").arg(MsBetween(spawnNs, keyNs)),
                 QStringLiteral("notice_ms=%1").arg(noticeNs ? MsBetween(spawnNs, noticeNs) : -1),
                 QStringLiteral("key_ok=%1").arg(keyTyped ? 1 : 0),
                 QStringLiteral("surfaces=%1").arg(surfaces),
                 QStringLiteral("exposures=%1").arg(exposures),
#ifdef BENCH_HAVE_XCB
                 QStringLiteral("x_maps=%1")
                     .arg(QGuiApplication::platformName() == QLatin1String("xcb") ? mapCounter.maps
                                                                                  : -1),
#endif
                 QStringLiteral("pss_kb=%1").arg(pssKb),
                 QStringLiteral("processes=%1").arg(processes),
                 QStringLiteral("gl_child=%1").arg(openGLChild ? 1 : 0),
                 QStringLiteral("engine=%1").arg(pane->view() ? 1 : 0),
                 QStringLiteral("gl=%1").arg(OpenGLRenderer())});
    QCoreApplication::quit();
  };

  // The notice page is shown once the view carries its title; the engine's
  // helper processes keep growing for a moment after, so every variant is
  // measured the same time after its last step.
  const QString noticeTitle = QStringLiteral("首页公告");
  std::int64_t noticeNs = 0;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!keyNs) {
      return;
    }
    if (floor) {
      poll.stop();
      QTimer::singleShot(settleMs, [&] { report(0); });
      return;
    }
    if (!pane->view() || pane->view()->property("title").toString() != noticeTitle) {
      return;
    }
    noticeNs = MonotonicNs();
    poll.stop();
    QTimer::singleShot(settleMs, [&] { report(noticeNs); });
  });
  poll.start();

  return application.exec();
}

}  // namespace

int main(int argc, char *argv[]) {
  return RunStartupProbe(argc, argv, QString::fromLatin1(Option(argc, argv, "--variant", "deferred")),
                         std::atoll(Option(argc, argv, "--spawn-ns", "0")),
                         std::atoi(Option(argc, argv, "--settle-ms", "1500")));
}
