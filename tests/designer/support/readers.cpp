#include "readers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <optional>

QString PagePlainText(QWebEnginePage *page) {
  // Shared, since the answer may come after the wait has given up.
  auto text = std::make_shared<std::optional<QString>>();
  page->toPlainText([text](const QString &result) { *text = result; });
  if (!QTest::qWaitFor([&] { return text->has_value(); }, 5000)) {
    return QString();
  }
  return **text;
}

QString EvaluateInPage(QWebEnginePage *page, const QString &script, int timeoutMs) {
  auto result = std::make_shared<std::optional<QString>>();
  page->runJavaScript(script, [result](const QVariant &value) { *result = value.toString(); });
  if (!QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs)) {
    return QString();
  }
  return **result;
}

QString EvaluateInPaneWorld(QWebEnginePage *page, const QString &script, int timeoutMs) {
  auto result = std::make_shared<std::optional<QString>>();
  page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                      [result](const QVariant &value) { *result = value.toString(); });
  if (!QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs)) {
    return QString();
  }
  return **result;
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ClipboardBytes() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data ? data->text().toUtf8() : QByteArray();
}
