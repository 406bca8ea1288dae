#include "loopback_server.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <utility>

struct LoopbackHttpServer::State {
  QThread thread;
  QObject context;               // moved to `thread`: runs the server's code there
  QTcpServer *server = nullptr;  // lives on `thread`
  QByteArray response;
  mutable QMutex mutex;
  QStringList requests;
  quint16 port = 0;
  bool silent = false;
};

LoopbackHttpServer::LoopbackHttpServer(QByteArray body, QByteArray contentType, bool cacheable)
    : LoopbackHttpServer(std::move(body), std::move(contentType), cacheable, false) {}

std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::Silent() {
  return std::unique_ptr<LoopbackHttpServer>(new LoopbackHttpServer(QByteArray(), QByteArray(), false, true));
}

LoopbackHttpServer::LoopbackHttpServer(QByteArray body, QByteArray contentType, bool cacheable, bool silent)
    : state(std::make_unique<State>()) {
  state->silent = silent;
  state->response = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nCache-Control: " +
                    (cacheable ? "max-age=3600" : "no-store") +
                    "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\n\r\n" + body;
  State *s = state.get();
  s->context.moveToThread(&s->thread);
  s->thread.start();
  QMetaObject::invokeMethod(
      &s->context,
      [s] {
        s->server = new QTcpServer;
        s->server->listen(QHostAddress::LocalHost);
        s->port = s->server->serverPort();
        QObject::connect(s->server, &QTcpServer::newConnection, s->server, [s] {
          while (QTcpSocket *socket = s->server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [s, socket] {
              const QByteArray request = socket->peek(socket->bytesAvailable());
              // Plain http only: anything else, a TLS handshake for one,
              // is not answered and the connection goes.
              if (!request.isEmpty() && !QChar::isUpper(static_cast<uchar>(request[0]))) {
                socket->abort();
                return;
              }
              if (!request.contains("\r\n\r\n")) {
                return;
              }
              socket->readAll();
              const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
              {
                QMutexLocker lock(&s->mutex);
                s->requests.append(words.size() > 1 ? QString::fromLatin1(words[1]) : QString());
              }
              if (s->silent) {
                return;
              }
              socket->write(s->response);
              socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
          }
        });
      },
      Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  State *s = state.get();
  QMetaObject::invokeMethod(
      &s->context, [s] { delete s->server; }, Qt::BlockingQueuedConnection);
  s->thread.quit();
  s->thread.wait();
}

QString LoopbackHttpServer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(state->port).arg(path);
}

QStringList LoopbackHttpServer::requests() const {
  QMutexLocker lock(&state->mutex);
  return state->requests;
}
