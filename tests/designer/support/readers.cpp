#include "readers.h"

#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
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
