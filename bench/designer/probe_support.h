#ifndef BENCH_DESIGNER_PROBE_SUPPORT_H_
#define BENCH_DESIGNER_PROBE_SUPPORT_H_

// What the probes share: the designer started with its engine, timing a
// page load, and watching a view's frames.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <cstdint>
#include <functional>

#include "bench_support.h"
#include "loopback_server.h"
#include "window_fixture.h"


// A small cacheable PNG, the preview page's background from a loopback server.
QByteArray BackgroundPng();

// StartedDesigner
//
// The designer window in a fresh current directory with its boxes recorded,
// its preview background on a loopback server, shown, with the notice page
// on screen (the engine has started). Exits the probe when the notice page
// never shows.
struct StartedDesigner {
  StartedDesigner();
  static DesignerAddresses Addresses(const LoopbackHttpServer &server);
  QWebEngineView *pane() const { return fixture.pane(); }
  QUrl previewUrl() const;
  void clickPreview() { fixture.preview(); }
  // What files.html must hold for the fields as they stand.
  QByteArray expectedPreviewFile() const;

  LoopbackHttpServer server;
  WindowFixture fixture;
};

// BareView
//
// A browser view with only the pane's settings, the size of `pane`, shown:
// the baseline a page load in the window is held against.
struct BareView : QWebEngineView {
  explicit BareView(const QWebEngineView *pane);
};

// TimeLoad()
//
// Runs `start`, then waits for the view's next finished load. Gives the
// milliseconds from `start` to the load's end; in `syncMs` how long `start`
// itself took and in `stallMs` the longest time the event loop could not run
// a 5 ms timer meanwhile (what a user would feel as a frozen window); -1 when
// the load failed or ended elsewhere.
double TimeLoad(QWebEngineView *view, const QUrl &expected, const std::function<void()> &start,
                double *syncMs = nullptr, double *stallMs = nullptr);

// The visible text of the view's page.
QString BodyText(QWebEngineView *view);

// Whether the image is one colour only: a page not painted yet.
bool SingleColour(const QImage &image);

// WaitFor(), WaitRunning()
//
// How a probe waits until `done` holds, for at most `ms`: QTest's wait,
// which sleeps between its looks, or one that keeps the event loop running
// as the window's own does, for where the engine's work on this thread
// (every request of a page passes here) must go on at its pace.
using WaitFor = std::function<bool(const std::function<bool()> &done, int ms)>;
bool WaitSleeping(const std::function<bool()> &done, int ms);
bool WaitRunning(const std::function<bool()> &done, int ms);

// FrameWatch
//
// Sees a view's frames: a frame is out when the event-loop dispatch during
// which the view's render widget painted has returned (the backing store is
// flushed then). timeChange() runs a change and gives the milliseconds until
// the first frame that shows something else than before it, or -1.
class FrameWatch {
 public:
  FrameWatch(BenchApplication &application, QWebEngineView *view)
      : application(application), view(view) {}

  double timeChange(const std::function<void()> &change, const WaitFor &wait = WaitSleeping) {
    const QImage before = grab();
    std::int64_t frameNs = 0;
    bool painted = false;
    application.afterNotify = [&](QObject *receiver, QEvent *event, int depth) {
      if (event->type() == QEvent::Paint && !grabbing && receiver->isWidgetType() &&
          (receiver == view || view->isAncestorOf(static_cast<QWidget *>(receiver)))) {
        painted = true;
      }
      if (depth == 0 && painted && frameNs == 0) {
        frameNs = MonotonicNs();
      }
    };
    const std::int64_t startNs = MonotonicNs();
    change();
    double ms = -1;
    while (wait([&] { return frameNs != 0; }, 10000)) {
      if (grab() != before) {
        ms = MsBetween(startNs, frameNs);
        break;
      }
      painted = false;
      frameNs = 0;
    }
    application.afterNotify = nullptr;
    return ms;
  }

  // Runs `change`, then grabs every frame until `done` holds and for half a
  // second more. Gives how many frames showed the view in a single colour
  // (a page not painted yet) in `blank`, and all of them.
  int countFrames(const std::function<void()> &change, const std::function<bool()> &done, int &blank) {
    bool painted = false;
    bool frameOut = false;
    application.afterNotify = [&](QObject *receiver, QEvent *event, int depth) {
      if (event->type() == QEvent::Paint && !grabbing && receiver->isWidgetType() &&
          (receiver == view || view->isAncestorOf(static_cast<QWidget *>(receiver)))) {
        painted = true;
      }
      if (depth == 0 && painted) {
        frameOut = true;
      }
    };
    change();
    int frames = 0;
    blank = 0;
    std::int64_t doneNs = 0;
    const std::int64_t startNs = MonotonicNs();
    while (doneNs == 0 ? MsBetween(startNs, MonotonicNs()) < 60000 : MsBetween(doneNs, MonotonicNs()) < 500) {
      static_cast<void>(QTest::qWaitFor([&] { return frameOut; }, 20));
      if (frameOut) {
        frameOut = false;
        painted = false;
        ++frames;
        blank += SingleColour(grab()) ? 1 : 0;
      }
      if (doneNs == 0 && done()) {
        doneNs = MonotonicNs();
      }
    }
    application.afterNotify = nullptr;
    if (doneNs == 0) {
      Fail("the change did not end");
    }
    return frames;
  }

 private:
  QImage grab() {
    grabbing = true;
    const QImage image = view->grab().toImage();
    grabbing = false;
    return image;
  }

  BenchApplication &application;
  QWebEngineView *view;
  bool grabbing = false;
};

// LongestStallWhileTyping()
//
// Types `keys` characters into `editor`, 60 ms apart, and gives the longest
// time the event loop could not run a 1 ms timer meanwhile and for
// `afterMs` after the last key.
double LongestStallWhileTyping(QWidget *editor, int keys, int afterMs = 0);

// SendMouse(), TimeHeldMoves()
//
// A mouse event sent to `target` at `at` with `buttons` held (the left
// button pressed or released, or none for a move). TimeHeldMoves() presses
// at `from`, moves by `by` (past the drag threshold), then times `rounds`
// moves, 3 px further along `by` and back in turn, each until the view's
// frame changes, and keeps the pointer held at from + by.
void SendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons);
void TimeHeldMoves(FrameWatch &frames, QWidget *input, QPoint from, QPoint by, int rounds, std::vector<double> &ms);

// CustomCode()
//
// A custom block of about `bytes`, as a seller pastes one: the default
// banner with an image map of many lines over it.
QString CustomCode(int bytes);

#endif  // BENCH_DESIGNER_PROBE_SUPPORT_H_
