#ifndef TESTS_DESIGNER_SUPPORT_LOOPBACK_SERVER_H_
#define TESTS_DESIGNER_SUPPORT_LOOPBACK_SERVER_H_

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// LoopbackHttpServer
//
// A tiny HTTP server on the loopback interface, on a thread of its own so it
// answers while the GUI thread is busy: every GET gets `body` with
// `contentType`, and the requested paths are recorded; a connection that
// does not speak plain http (a TLS handshake) is closed. Pages and images
// for the browser pane without the network.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(QByteArray body = QByteArray(),
                              QByteArray contentType = "text/html; charset=utf-8",
                              bool cacheable = false);
  ~LoopbackHttpServer();

  // A host that never answers: it takes every connection and its requests,
  // records them and leaves them open without a word.
  static std::unique_ptr<LoopbackHttpServer> Silent();

  QString url(const QString &path) const;
  // The paths requested so far, in order.
  QStringList requests() const;

 private:
  struct State;
  LoopbackHttpServer(QByteArray body, QByteArray contentType, bool cacheable, bool silent);
  std::unique_ptr<State> state;
};

#endif  // TESTS_DESIGNER_SUPPORT_LOOPBACK_SERVER_H_
