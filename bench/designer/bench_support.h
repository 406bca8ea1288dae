#ifndef BENCH_DESIGNER_BENCH_SUPPORT_H_
#define BENCH_DESIGNER_BENCH_SUPPORT_H_

// What every part of the window bench uses, none of it touching the web
// engine, so that the start-up probe starts like the program.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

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

  // A dispatch of the event loop that kept it longer than one frame: what
  // a key or a click waiting meanwhile waited for.
  struct Hold {
    std::int64_t startNs;  // MonotonicNs() as it began
    double ms;
    QString what;  // the receiver's class and name, and the event's type
  };
  // Records from now on every dispatch longer than `thresholdMs`.
  void watchHolds(double thresholdMs);
  // The holds recorded, longest first.
  std::vector<Hold> holds() const;

 private:
  int depth = 0;
  double holdThresholdMs = -1;
  std::vector<Hold> recorded;
};

// StallMeter
//
// The longest time the event loop could not run a timer of `intervalMs`
// since start(): what a user feels as a frozen window.
class StallMeter {
 public:
  explicit StallMeter(int intervalMs);
  void start();
  // The longest stall so far, the time since the last tick included.
  double longestMs() const;

 private:
  QTimer ticker;
  std::int64_t lastTickNs = 0;
  std::int64_t longestNs = 0;
};

// Option()
//
// The value after `name` among a probe's arguments, or `fallback`.
const char *Option(int argc, char **argv, const char *name, const char *fallback);

// Proportional set size of a process and all its descendants, read from
// /proc/<pid>/smaps_rollup; `processes` receives how many were summed.
std::int64_t TreePssKb(int rootPid, int *processes);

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

#endif  // BENCH_DESIGNER_BENCH_SUPPORT_H_
