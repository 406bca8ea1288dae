#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double MsBetween(std::int64_t fromNs, std::int64_t toNs) {
  return static_cast<double>(toNs - fromNs) / 1e6;
}

StallMeter::StallMeter(int intervalMs) {
  ticker.setInterval(intervalMs);
  QObject::connect(&ticker, &QTimer::timeout, [this] {
    const std::int64_t now = MonotonicNs();
    longestNs = std::max(longestNs, now - lastTickNs);
    lastTickNs = now;
  });
}

void StallMeter::start() {
  lastTickNs = MonotonicNs();
  longestNs = 0;
  ticker.start();
}

double StallMeter::longestMs() const {
  return static_cast<double>(std::max(longestNs, MonotonicNs() - lastTickNs)) / 1e6;
}

const char *Option(int argc, char **argv, const char *name, const char *fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) {
      return argv[i + 1];
    }
  }
  return fallback;
}

bool BenchApplication::notify(QObject *receiver, QEvent *event) {
  const std::int64_t startNs = depth == 0 && holdThresholdMs >= 0 ? MonotonicNs() : 0;
  // Read before the event is delivered: it may delete the receiver.
  const char *className = startNs ? receiver->metaObject()->className() : nullptr;
  const QString name = startNs ? receiver->objectName() : QString();
  const QEvent::Type type = event->type();
  ++depth;
  const bool handled = QApplication::notify(receiver, event);
  --depth;
  if (startNs) {
    const double ms = MsBetween(startNs, MonotonicNs());
    if (ms > holdThresholdMs) {
      recorded.push_back({startNs, ms, QStringLiteral("%1/%2/%3").arg(QLatin1String(className),
                                                            name.isEmpty() ? QStringLiteral("-") : name,
                                                            QLatin1String(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)))});
    }
  }
  if (afterNotify) {
    afterNotify(receiver, event, depth);
  }
  return handled;
}

void BenchApplication::watchHolds(double thresholdMs) {
  holdThresholdMs = thresholdMs;
  recorded.clear();
}

std::vector<BenchApplication::Hold> BenchApplication::holds() const {
  std::vector<Hold> sorted = recorded;
  std::sort(sorted.begin(), sorted.end(), [](const Hold &a, const Hold &b) { return a.ms > b.ms; });
  return sorted;
}

namespace {

std::optional<std::int64_t> PssKbOf(int pid) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  for (const QByteArray &line : rollup.readAll().split('\n')) {
    if (line.startsWith("Pss:")) {
      return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
  }
  return std::nullopt;
}

// Parent of a process from /proc/<pid>/stat; the command name may hold
// blanks and parentheses, so the fields are read after its last ')'.
int ParentOf(int pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) {
    return -1;
  }
  const QByteArray text = stat.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 1 ? fields[1].toInt() : -1;
}

}  // namespace

std::int64_t TreePssKb(int rootPid, int *processes) {
  std::multimap<int, int> children;
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const int pid = entry.toInt(&isPid);
    if (isPid) {
      children.emplace(ParentOf(pid), pid);
    }
  }
  std::int64_t total = 0;
  int count = 0;
  std::vector<int> pending{rootPid};
  while (!pending.empty()) {
    const int pid = pending.back();
    pending.pop_back();
    if (const auto pss = PssKbOf(pid)) {
      total += *pss;
      ++count;
    }
    const auto range = children.equal_range(pid);
    for (auto it = range.first; it != range.second; ++it) {
      pending.push_back(it->second);
    }
  }
  if (processes) {
    *processes = count;
  }
  return total;
}

void Fail(const char *what) {
  std::fprintf(stderr, "probe check failed: %s\n", what);
  std::fflush(stderr);
  std::_Exit(3);
}

QString List(const std::vector<double> &values) {
  QStringList parts;
  for (double value : values) {
    parts.append(QString::number(value, 'f', 3));
  }
  return parts.join(QLatin1Char(','));
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Minimum(const std::vector<double> &values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Maximum(const std::vector<double> &values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void PrintResult(const QStringList &pairs) {
  std::printf("RESULT %s\n", qPrintable(pairs.join(QLatin1Char(' '))));
  std::fflush(stdout);
}
