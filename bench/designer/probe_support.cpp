#include "probe_support.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double MsBetween(std::int64_t fromNs, std::int64_t toNs) {
  return static_cast<double>(toNs - fromNs) / 1e6;
}

bool BenchApplication::notify(QObject *receiver, QEvent *event) {
  ++depth;
  const bool handled = QApplication::notify(receiver, event);
  --depth;
  if (afterNotify) {
    afterNotify(receiver, event, depth);
  }
  return handled;
}

void RecordingMessageBoxes::showError(QWidget *, const QString &, const QString &text) {
  errors.append(text);
}

void RecordingMessageBoxes::showConfirmation(QWidget *, const QString &, const QString &text) {
  confirmations.append(text);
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

struct LoopbackImageServer::State {
  QObject *context = nullptr;
  QTcpServer *server = nullptr;
  QByteArray response;
  std::atomic<int> requests{0};
};

LoopbackImageServer::LoopbackImageServer() : state(new State), thread(new QThread) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(QColor(0xee, 0xee, 0xf4));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  state->response =
      "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
      "Cache-Control: max-age=3600\r\nConnection: close\r\nContent-Length: " +
      QByteArray::number(png.size()) + "\r\n\r\n" + png;

  state->context = new QObject;
  state->context->moveToThread(thread);
  thread->start();
  State *s = state;
  QMetaObject::invokeMethod(
      s->context,
      [s] {
        s->server = new QTcpServer;
        s->server->listen(QHostAddress::LocalHost);
        QObject::connect(s->server, &QTcpServer::newConnection, s->server, [s] {
          while (QTcpSocket *socket = s->server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [s, socket] {
              if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) {
                return;
              }
              socket->readAll();
              ++s->requests;
              socket->write(s->response);
              socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
          }
        });
      },
      Qt::BlockingQueuedConnection);
}

LoopbackImageServer::~LoopbackImageServer() {
  State *s = state;
  QMetaObject::invokeMethod(
      s->context,
      [s] {
        delete s->server;
        delete s->context;
      },
      Qt::BlockingQueuedConnection);
  thread->quit();
  thread->wait();
  delete thread;
  delete state;
}

QString LoopbackImageServer::url() const {
  return QStringLiteral("http://127.0.0.1:%1/preview-background.png")
      .arg(state->server->serverPort());
}

int LoopbackImageServer::requests() const { return state->requests; }

markup::TSearchBoxSettings SettingsOfWindow(const QWidget *window) {
  markup::TSearchBoxSettings settings;
  for (const markup::SettingsField &field : markup::SettingsFields) {
    const QString name = QString::fromUtf8(field.name.data(), static_cast<int>(field.name.size()));
    QString text;
    if (const auto *edit = window->findChild<QLineEdit *>(name)) {
      text = edit->text();
    } else if (const auto *combo = window->findChild<QComboBox *>(name)) {
      text = combo->currentText();
    } else if (const auto *memo = window->findChild<QPlainTextEdit *>(name)) {
      text = memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    settings.*field.member = text.toStdString();
  }
  return settings;
}

QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs) {
  // Shared, since the answer may come after the wait has given up.
  auto result = std::make_shared<std::optional<QString>>();
  page->runJavaScript(script, [result](const QVariant &value) { *result = value.toString(); });
  if (!QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs)) {
    return QString();
  }
  return **result;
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
