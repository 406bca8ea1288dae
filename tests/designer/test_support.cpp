#include "test_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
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

const QString kTestPreviewBackground = QStringLiteral("http://127.0.0.1:9/preview-background.png");

WindowFixture::WindowFixture() : window(AddressesForTest()) {
  window.setMessageBoxes(&boxes);
  window.show();
}

DesignerAddresses WindowFixture::AddressesForTest() {
  DesignerAddresses addresses;
  addresses.previewBackground = kTestPreviewBackground;
  return addresses;
}

QLineEdit *WindowFixture::field(const char *name) {
  return window.findChild<QLineEdit *>(QLatin1String(name));
}

void WindowFixture::set(const char *name, const QString &text) {
  if (auto *edit = field(name)) {
    edit->setText(text);
  } else if (auto *combo = window.findChild<QComboBox *>(QLatin1String(name))) {
    combo->setEditText(text);
  } else {
    window.findChild<QPlainTextEdit *>(QLatin1String(name))->setPlainText(text);
  }
}

void WindowFixture::click(const char *button) {
  QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

std::string WindowFixture::holder(const char *name) {
  return window.findChild<TTextHolder *>(QLatin1String(name))->text();
}

QColor DoubleClickAndAnswer(QLineEdit *field, const QColor &choice) {
  // Shared, since the answer may still be pending when no dialog opened.
  auto preselected = std::make_shared<QColor>();
  QTimer::singleShot(0, field, [preselected, choice] {
    auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
    if (!dialog) return;
    *preselected = dialog->currentColor();
    if (choice.isValid()) {
      dialog->setCurrentColor(choice);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  QTest::mouseDClick(field, Qt::LeftButton);
  return *preselected;
}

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
