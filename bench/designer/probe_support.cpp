#include "probe_support.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "markup/commands.h"
#include "readers.h"

QByteArray BackgroundPng() {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(QColor(0xee, 0xee, 0xf4));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

StartedDesigner::StartedDesigner()
    : server(BackgroundPng(), "image/png", true), fixture(Addresses(server)) {
  const bool shown = QTest::qWaitFor(
      [&] { return pane() && BodyText(pane()).contains(QStringLiteral("欢迎使用")); }, 90000);
  if (!shown) {
    Fail("the notice page never showed");
  }
}

DesignerAddresses StartedDesigner::Addresses(const LoopbackHttpServer &server) {
  DesignerAddresses addresses;
  addresses.previewBackground = server.url(QStringLiteral("/preview-background.png"));
  return addresses;
}

QUrl StartedDesigner::previewUrl() const { return fixture.previewUrl(); }

QByteArray StartedDesigner::expectedPreviewFile() const {
  const std::string background = server.url(QStringLiteral("/preview-background.png")).toStdString();
  return Bytes(markup::FinishPreview(markup::StartPreview(SettingsOfWindow(&fixture.window)),
                                     background));
}

double TimeLoad(QWebEngineView *view, const QUrl &expected, const std::function<void()> &start,
                double *syncMs, double *stallMs) {
  QSignalSpy finished(view->page(), &QWebEnginePage::loadFinished);
  std::int64_t lastTickNs = 0;
  std::int64_t longestGapNs = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const std::int64_t now = MonotonicNs();
    longestGapNs = std::max(longestGapNs, now - lastTickNs);
    lastTickNs = now;
  });
  ticker.start();
  const std::int64_t startNs = MonotonicNs();
  lastTickNs = startNs;
  start();
  const std::int64_t returnedNs = MonotonicNs();
  if (finished.isEmpty() && !finished.wait(180000)) {
    return -1;
  }
  const std::int64_t loadedNs = MonotonicNs();
  ticker.stop();
  if (syncMs) {
    *syncMs = MsBetween(startNs, returnedNs);
  }
  if (stallMs) {
    *stallMs = static_cast<double>(std::max(longestGapNs, loadedNs - lastTickNs)) / 1e6;
  }
  if (!finished.first().value(0).toBool() || view->url() != expected) {
    return -1;
  }
  return MsBetween(startNs, loadedNs);
}

QString BodyText(QWebEngineView *view) {
  return EvaluateInPage(view->page(), QStringLiteral("document.body.innerText"));
}
