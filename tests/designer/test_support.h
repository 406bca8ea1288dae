#ifndef TESTS_DESIGNER_TEST_SUPPORT_H_
#define TESTS_DESIGNER_TEST_SUPPORT_H_

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <string>

#include "designer/Unitsousuokuang.h"
#include "designer/message_boxes.h"

class QLineEdit;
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

// A preview background that never answers, so no test depends on the network.
extern const QString kTestPreviewBackground;

// The window under test, shown, with its boxes recorded, in a fresh current
// directory.
struct WindowFixture {
  WindowFixture();
  static DesignerAddresses AddressesForTest();

  QLineEdit *field(const char *name);
  // Sets the text of an edit field, the combo box or the memo.
  void set(const char *name, const QString &text);
  void click(const char *button);
  void preview() { click("btntiaoshi"); }
  // The text kept by one of the window's hidden holders.
  std::string holder(const char *name);
  std::string held() { return holder("mmosousuokuang"); }
  QString previewPath() const { return directory.path() + QStringLiteral("/files.html"); }

  TemporaryCurrentDirectory directory;
  RecordingMessageBoxes boxes;
  Tfrmsousuokuang window;
};

// Double-clicks `field` and answers the colour dialog it opens: confirmed
// with `choice`, or cancelled when `choice` is invalid. Gives the colour the
// dialog opened at, or an invalid colour when no dialog opened.
QColor DoubleClickAndAnswer(QLineEdit *field, const QColor &choice);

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
