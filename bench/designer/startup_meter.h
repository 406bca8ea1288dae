#ifndef BENCH_DESIGNER_STARTUP_METER_H_
#define BENCH_DESIGNER_STARTUP_METER_H_

// StartupMeter
//
// Times one start of a window from the driver's spawn, for the start-up
// probes: the designer and its form alone are measured the same way.
//
//   StartupMeter meter(application, &window, field, spawnNs);
//   window.show();
//   ... when meter.keyNs() is set and the probe's own end has come:
//   PrintResult(meter.results() << ...);
//
// It records the first Paint event of the window, the first frame (the
// return of the event-loop dispatch that painted the window, when the
// backing store has been flushed to the window system), then posts a key
// press to the window's native window as if typed the moment the window
// appears, and records when `field` changes; right then it reads the
// process tree's memory and whether the web engine's libraries are loaded.
// It counts the native surfaces made for the window, its exposures and,
// under X, the MapNotify events of its native windows, and tells whether the
// window's frame has moved since its first frame.

#include <QAbstractNativeEventFilter>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "bench_support.h"

class QLineEdit;
class QWidget;

class StartupMeter : public QAbstractNativeEventFilter {
 public:
  StartupMeter(BenchApplication &application, QWidget *window, QLineEdit *field, std::int64_t spawnNs);
  ~StartupMeter() override;

  std::int64_t keyNs() const { return keyHandledNs; }
  std::int64_t firstFrame() const { return firstFrameNs; }
  std::int64_t spawn() const { return spawnNs; }

  // The figures as RESULT pairs: paint_event_ms, paint_ms, key_ms, key_ok,
  // surfaces, exposures, x_maps (-1 without X), key_pss_kb, engine_at_key,
  // moved_after_frame.
  QStringList results() const;

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;

 private:
  BenchApplication &application;
  QWidget *window;
  QLineEdit *field;
  QString fieldBefore;
  std::int64_t spawnNs;
  std::int64_t firstPaintEventNs = 0;
  std::int64_t firstFrameNs = 0;
  std::int64_t keyHandledNs = 0;
  std::int64_t keyPssKb = 0;
  QRect frameAtFirstFrame;
  bool engineAtKey = false;
  bool sawPaint = false;
  bool exposed = false;
  int surfaces = 0;
  int exposures = 0;
  QSet<quint32> nativeWindows;
  int maps = 0;
};

// Whether the web engine's core library is mapped into this process.
bool EngineLoaded();

#endif  // BENCH_DESIGNER_STARTUP_METER_H_
