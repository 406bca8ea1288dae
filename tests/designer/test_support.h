#ifndef TESTS_DESIGNER_TEST_SUPPORT_H_
#define TESTS_DESIGNER_TEST_SUPPORT_H_

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <string>

#include "designer/message_boxes.h"

class QWebEnginePage;
class QWidget;

// Records every box the window asks for and answers it at once.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  struct Box {
    QWidget *owner;
    QString caption;
    QString text;
  };
  void showError(QWidget *owner, const QString &caption, const QString &text) override;
  void showConfirmation(QWidget *owner, const QString &caption, const QString &text) override;

  QList<Box> errors;
  QList<Box> confirmations;
};

// A fresh temporary directory as the current directory, the previous one
// restored on destruction.
class TemporaryCurrentDirectory {
 public:
  TemporaryCurrentDirectory();
  ~TemporaryCurrentDirectory();
  QString path() const { return directory.path(); }
  QString filePath(const QString &name) const { return directory.filePath(name); }

 private:
  QString previous;
  QTemporaryDir directory;
};

// A tiny HTTP server on the loopback interface: answers every GET with
// `body` as HTML and records the requested paths.
class LoopbackHttpServer : public QObject {
  Q_OBJECT

 public:
  explicit LoopbackHttpServer(QByteArray body);
  QString url(const QString &path) const;
  QStringList requests;

 private:
  void answer();
  QTcpServer server;
  QByteArray body;
};

// The page's visible text, waited for.
QString PagePlainText(QWebEnginePage *page);

// The bytes of a file, or an empty array when it cannot be read.
QByteArray FileBytes(const QString &path);

inline QByteArray Bytes(const std::string &text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Lets the embedded engine start where Qt requires it: before the
// application object exists.
void ShareOpenGLContexts();

#endif  // TESTS_DESIGNER_TEST_SUPPORT_H_
