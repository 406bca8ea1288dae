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
#include "pane_settings.h"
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

BareView::BareView(const QWebEngineView *pane) {
  ConfigurePaneSettings(settings());
  resize(pane->size());
  move(0, 0);
  show();
}

double TimeLoad(QWebEngineView *view, const QUrl &expected, const std::function<void()> &start,
                double *syncMs, double *stallMs) {
  QSignalSpy finished(view->page(), &QWebEnginePage::loadFinished);
  StallMeter stalls(5);
  stalls.start();
  const std::int64_t startNs = MonotonicNs();
  start();
  const std::int64_t returnedNs = MonotonicNs();
  if (finished.isEmpty() && !finished.wait(180000)) {
    return -1;
  }
  const std::int64_t loadedNs = MonotonicNs();
  if (syncMs) {
    *syncMs = MsBetween(startNs, returnedNs);
  }
  if (stallMs) {
    *stallMs = stalls.longestMs();
  }
  if (!finished.first().value(0).toBool() || view->url() != expected) {
    return -1;
  }
  return MsBetween(startNs, loadedNs);
}

QString BodyText(QWebEngineView *view) {
  return EvaluateInPage(view->page(), QStringLiteral("document.body.innerText"));
}

bool SingleColour(const QImage &image) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (line[x] != first) {
        return false;
      }
    }
  }
  return true;
}
