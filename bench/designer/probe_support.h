#ifndef BENCH_WINDOW_PROBE_SUPPORT_H_
#define BENCH_WINDOW_PROBE_SUPPORT_H_

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "designer/message_boxes.h"
#include "markup/settings.h"

class QThread;
class QWebEnginePage;
class QWidget;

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

// Records every box the window asks for and answers it at once, so commands
// can be timed without a person to dismiss a modal box.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  void showError(QWidget *owner, const QString &caption, const QString &text) override;
  void showConfirmation(QWidget *owner, const QString &caption, const QString &text) override;

  QStringList errors;
  QStringList confirmations;
};

// Proportional set size of a process and all its descendants, read from
// /proc/<pid>/smaps_rollup; `processes` receives how many were summed.
std::int64_t TreePssKb(int rootPid, int *processes);

// A loopback HTTP server on its own thread that answers every GET with a
// small cacheable PNG: the preview page's background without the network.
class LoopbackImageServer {
 public:
  LoopbackImageServer();
  ~LoopbackImageServer();
  QString url() const;
  int requests() const;

 private:
  struct State;
  State *state;
  QThread *thread;
};

// The window's fields read the way the window reads them, for computing the
// texts its commands must produce.
markup::TSearchBoxSettings SettingsOfWindow(const QWidget *window);

// Runs JavaScript in `page` and waits for its result as a string; empty on
// timeout.
QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs = 30000);

// Sorted-copy median and spread helpers for a list of figures.
double Median(std::vector<double> values);
double Minimum(const std::vector<double> &values);
double Maximum(const std::vector<double> &values);

inline QByteArray Bytes(const std::string &text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// One machine-readable result line on stdout: "RESULT key=value ...".
void PrintResult(const QStringList &pairs);

#endif  // BENCH_WINDOW_PROBE_SUPPORT_H_
