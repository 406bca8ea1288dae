#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>

#include <memory>
#include <optional>

void RecordingMessageBoxes::showError(QWidget *owner, const QString &caption,
                                      const QString &text) {
  errors.append({owner, caption, text});
}

void RecordingMessageBoxes::showConfirmation(QWidget *owner, const QString &caption,
                                             const QString &text) {
  confirmations.append({owner, caption, text});
}

TemporaryCurrentDirectory::TemporaryCurrentDirectory() : previous(QDir::currentPath()) {
  QDir::setCurrent(directory.path());
}

TemporaryCurrentDirectory::~TemporaryCurrentDirectory() { QDir::setCurrent(previous); }

LoopbackHttpServer::LoopbackHttpServer(QByteArray body) : body(std::move(body)) {
  server.listen(QHostAddress::LocalHost);
  connect(&server, &QTcpServer::newConnection, this, &LoopbackHttpServer::answer);
}

QString LoopbackHttpServer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
}

void LoopbackHttpServer::answer() {
  while (QTcpSocket *socket = server.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
      const QByteArray request = socket->peek(socket->bytesAvailable());
      if (!request.contains("\r\n\r\n")) {
        return;
      }
      socket->readAll();
      const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
      requests.append(words.size() > 1 ? QString::fromLatin1(words[1]) : QString());
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                    "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
      socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

QString PagePlainText(QWebEnginePage *page) {
  // Shared, since the answer may come after the wait has given up.
  auto text = std::make_shared<std::optional<QString>>();
  page->toPlainText([text](const QString &result) { *text = result; });
  if (!QTest::qWaitFor([&] { return text->has_value(); }, 5000)) {
    return QString();
  }
  return **text;
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ShareOpenGLContexts() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }
