#include "hang_watch.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

// How often the document is asked while it loads, and while it is judged.
constexpr int kLoadingMs = 100;
constexpr int kJudgingMs = 250;
// How long a judged page may leave the questions unanswered while its
// process keeps the processor busy.
constexpr int kHungMs = 1500;
// How much of the time since the last answer the process must have spent
// on the processor to count as busy: a script that never returns holds one
// processor all the time.
constexpr double kBusyShare = 0.7;

// The processor time process `pid` has used so far, in milliseconds, or -1
// where the system does not tell.
qint64 ProcessorMs(qint64 pid) {
#if defined(Q_OS_WIN)
  qint64 ms = -1;
  if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid))) {
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
      const auto ticks = [](const FILETIME &time) {
        return (static_cast<qint64>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
      };
      ms = (ticks(kernel) + ticks(user)) / 10000;
    }
    CloseHandle(process);
  }
  return ms;
#elif defined(Q_OS_LINUX)
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) {
    return -1;
  }
  // After the name in parentheses, which may hold spaces: utime and stime
  // are the 12th and 13th fields.
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) {
    return -1;
  }
  return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
#else
  Q_UNUSED(pid);
  return -1;
#endif
}

// Ends the process `pid`, at once.
void EndProcess(qint64 pid) {
#ifdef Q_OS_WIN
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
    TerminateProcess(process, 1);
    CloseHandle(process);
  }
#else
  ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

}  // namespace

HangWatch::HangWatch(QWebEnginePage *page, std::function<void(const Answer &)> answered, std::function<void()> hung)
    : QObject(page), page(page), answered(std::move(answered)), hung(std::move(hung)), asking(new QTimer(this)) {
  connect(asking, &QTimer::timeout, this, &HangWatch::tick);
}

void HangWatch::setLoading(bool on) {
  loading = on;
  follow();
}

void HangWatch::setJudging(bool on) {
  judging = on;
  follow();
}

// The next process is judged from the first look at it, whether it has
// answered yet or not: a document that hangs while it is parsed may never.
void HangWatch::processEnded() { answerPid = 0; }

void HangWatch::follow() {
  const bool watching = loading || judging;
  if (!watching) {
    asking->stop();
    return;
  }
  const int interval = loading ? kLoadingMs : kJudgingMs;
  if (!asking->isActive()) {
    // An answer is awaited from now on.
    restart();
    asking->start(interval);
    ask();
  } else if (asking->interval() != interval) {
    asking->setInterval(interval);
  }
}

// A question is asked on every tick, whether the last one was answered or
// not: an answer lost with a document that went away counts for nothing
// once a later one comes. Answers can come late without the page being
// stuck, where the engine hands them on slowly or the page waits for its
// loads: a page is hung only when it has also kept its process on the
// processor since it last answered.
void HangWatch::tick() {
  const qint64 pid = page->renderProcessPid();
  if (judging && sinceAnswer.elapsed() > kHungMs && pid > 0) {
    const qint64 used = ProcessorMs(pid);
    if (used >= 0 && (answerProcessorMs < 0 || pid != answerPid)) {
      // The process came after the clock started: it is judged from now.
      restart();
    } else if (used < 0 ||
               used - answerProcessorMs >= kBusyShare * static_cast<double>(sinceAnswer.elapsed())) {
      hung();
      EndProcess(pid);
      return;
    }
  }
  ask();
}

void HangWatch::restart() {
  sinceAnswer.start();
  answerPid = page->renderProcessPid();
  answerProcessorMs = ProcessorMs(answerPid);
}

void HangWatch::ask() {
  QPointer<HangWatch> self(this);
  // A document without the watch (a page process's first, empty one)
  // answers too.
  page->runJavaScript(QStringLiteral("self.searchBoxWatch ? searchBoxWatch.answer() : [0, false, false]"),
                      QWebEngineScript::ApplicationWorld, [self](const QVariant &value) {
                        if (!self || !value.isValid()) {
                          return;
                        }
                        self->restart();
                        const QVariantList answer = value.toList();
                        if (answer.size() == 3 && self->answered) {
                          self->answered({answer[0].toInt(), answer[1].toBool(), answer[2].toBool()});
                        }
                      });
}
