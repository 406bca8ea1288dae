#ifndef BENCH_DESIGNER_PROBE_SUPPORT_H_
#define BENCH_DESIGNER_PROBE_SUPPORT_H_

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <vector>

#include "loopback_server.h"
#include "window_fixture.h"

class QWebEngineView;

// CLOCK_MONOTONIC in nanoseconds: the one clock the driver and its child
// processes share, so a child can measure from the driver's spawn.
std::int64_t MonotonicNs();
double MsBetween(std::int64_t fromNs, std::int64_t toNs);

// BenchApplication
//
// The application object of a child probe: lets the probe run code after
// each event has been delivered completely, which is where a paint has
// reached the window system (an event filter only sees events before they
// are handled).
class BenchApplication : public QApplication {
 public:
  using AfterNotify = std::function<void(QObject *receiver, QEvent *event, int depth)>;

  BenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}
  bool notify(QObject *receiver, QEvent *event) override;

  // Called after every delivered event; `depth` 0 is an event dispatched by
  // the event loop itself, higher ones are sent while handling another.
  AfterNotify afterNotify;

 private:
  int depth = 0;
};

// Proportional set size of a process and all its descendants, read from
// /proc/<pid>/smaps_rollup; `processes` receives how many were summed.
std::int64_t TreePssKb(int rootPid, int *processes);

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

// Ends the probe with exit status 3 after printing what failed.
[[noreturn]] void Fail(const char *what);

// Sorted-copy median and spread helpers for a list of figures.
double Median(std::vector<double> values);
double Minimum(const std::vector<double> &values);
double Maximum(const std::vector<double> &values);

// Figures as a comma-separated list, for a RESULT line.
QString List(const std::vector<double> &values);

// One machine-readable result line on stdout: "RESULT key=value ...".
void PrintResult(const QStringList &pairs);

#endif  // BENCH_DESIGNER_PROBE_SUPPORT_H_
