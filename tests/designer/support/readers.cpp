#include "readers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include "markup/preview_page.h"

QString PagePlainText(QWebEnginePage *page) {
  // Shared, since the answer may come after the wait has given up.
  auto text = std::make_shared<std::optional<QString>>();
  page->toPlainText([text](const QString &result) { *text = result; });
  if (!QTest::qWaitFor([&] { return text->has_value(); }, 5000)) {
    return QString();
  }
  return **text;
}

namespace {

// The wait runs the event loop as the window's own does, so that the
// engine's work on this thread (its requests, its answers) goes on at its
// pace meanwhile; a wait that sleeps between looks holds it back.
QString EvaluateIn(QWebEnginePage *page, quint32 world, const QString &script, int timeoutMs) {
  struct Answer {
    std::optional<QString> value;
    QEventLoop loop;
  };
  // Shared, since the answer may come after the wait has given up.
  auto answer = std::make_shared<Answer>();
  QTimer::singleShot(timeoutMs, &answer->loop, &QEventLoop::quit);
  page->runJavaScript(script, world, [answer](const QVariant &value) {
    answer->value = value.toString();
    answer->loop.quit();
  });
  if (!answer->value) {
    answer->loop.exec();
  }
  return answer->value.value_or(QString());
}

}  // namespace

QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs) {
  return EvaluateIn(page, QWebEngineScript::UserWorld, script, timeoutMs);
}

QString EvaluateInMainWorld(QWebEnginePage *page, const QString &script, int timeoutMs) {
  return EvaluateIn(page, QWebEngineScript::MainWorld, script, timeoutMs);
}

QString EvaluateInPaneWorld(QWebEnginePage *page, const QString &script, int timeoutMs) {
  return EvaluateIn(page, QWebEngineScript::ApplicationWorld, script, timeoutMs);
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() >= timeoutMs) {
      return false;
    }
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

QString PreviewBoxExpression() {
  const QString literal = QString::fromUtf8(
      QJsonDocument(QJsonArray{QString::fromStdString(markup::PreviewBoxStylePattern())}).toJson(QJsonDocument::Compact));
  return QStringLiteral(R"((function () {
    var pattern = new RegExp(%1);
    var divs = document.querySelectorAll('div[style]');
    for (var i = divs.length - 1; i >= 0; --i) {
      if (pattern.test(divs[i].getAttribute('style'))) return divs[i];
    }
    return null;
  })())")
      .arg(literal.mid(1, literal.size() - 2));
}

const QString PagePart = QStringLiteral("document.head.outerHTML + document.body.outerHTML");

QString FreshDocument(const QByteArray &html, const QUrl &address, const QString &serialise) {
  QWebEngineView view;
  // As the pane does, it runs no script of the page's.
  view.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
  view.setContent(html, QStringLiteral("text/html;charset=utf-8"), address);
  if (!loaded.wait(20000) || !loaded.first().first().toBool()) {
    return QStringLiteral("(the fresh load failed)");
  }
  return EvaluateInPage(view.page(), serialise);
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ClipboardBytes() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data ? data->text().toUtf8() : QByteArray();
}
