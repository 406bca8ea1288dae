#ifndef BENCH_DESIGNER_PROBE_SUPPORT_H_
#define BENCH_DESIGNER_PROBE_SUPPORT_H_

// What the preview and handler probes share: the designer started with its
// engine, and timing a page load.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineView>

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

#endif  // BENCH_DESIGNER_PROBE_SUPPORT_H_
