#include "startup_meter.h"

#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define BENCH_HAVE_XCB 1
#endif

bool EngineLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

StartupMeter::StartupMeter(BenchApplication &application, QWidget *window, QLineEdit *field,
                           std::int64_t spawnNs)
    : application(application), window(window), field(field), fieldBefore(field->text()), spawnNs(spawnNs) {
  application.installNativeEventFilter(this);
  QObject::connect(field, &QLineEdit::textEdited, field, [this] {
    if (keyHandledNs) {
      return;
    }
    keyHandledNs = MonotonicNs();
    keyPssKb = TreePssKb(static_cast<int>(getpid()), nullptr);
    engineAtKey = EngineLoaded();
  });
  application.afterNotify = [this](QObject *receiver, QEvent *event, int depth) {
    // Pointers are compared, never followed: the receiver may be gone.
    QWindow *handle = this->window->windowHandle();
    if (receiver == this->window && event->type() == QEvent::Paint && !sawPaint) {
      sawPaint = true;
      firstPaintEventNs = MonotonicNs();
    }
    if (handle && receiver == handle) {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceCreated) {
        ++surfaces;
        nativeWindows.insert(static_cast<quint32>(handle->winId()));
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
      frameAtFirstFrame = this->window->frameGeometry();
      // A key typed the moment the window appears, queued like one from the
      // window system: it is handled when the event loop next gets to it.
      QCoreApplication::postEvent(
          handle, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
      QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A,
                                                        Qt::NoModifier, QStringLiteral("a")));
    }
  };
}

StartupMeter::~StartupMeter() {
  application.afterNotify = nullptr;
  application.removeNativeEventFilter(this);
}

bool StartupMeter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#ifdef BENCH_HAVE_XCB
  if (eventType == "xcb_generic_event_t") {
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const auto *map = static_cast<const xcb_map_notify_event_t *>(message);
      if (nativeWindows.contains(map->window)) {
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

QStringList StartupMeter::results() const {
  const bool xcb = QGuiApplication::platformName() == QLatin1String("xcb");
  return {QStringLiteral("platform=") + QGuiApplication::platformName(),
          QStringLiteral("paint_event_ms=%1").arg(MsBetween(spawnNs, firstPaintEventNs)),
          QStringLiteral("paint_ms=%1").arg(MsBetween(spawnNs, firstFrameNs)),
          QStringLiteral("key_ms=%1").arg(MsBetween(spawnNs, keyHandledNs)),
          QStringLiteral("key_ok=%1").arg(field->text() == fieldBefore + QLatin1Char('a') ? 1 : 0),
          QStringLiteral("surfaces=%1").arg(surfaces),
          QStringLiteral("exposures=%1").arg(exposures),
#ifdef BENCH_HAVE_XCB
          QStringLiteral("x_maps=%1").arg(xcb ? maps : -1),
#else
          QStringLiteral("x_maps=%1").arg(xcb ? -2 : -1),
#endif
          QStringLiteral("key_pss_kb=%1").arg(keyPssKb),
          QStringLiteral("engine_at_key=%1").arg(engineAtKey ? 1 : 0),
          QStringLiteral("moved_after_frame=%1").arg(window->frameGeometry() != frameAtFirstFrame ? 1 : 0)};
}
