#include "preview_probe.h"

#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <cstdint>
#include <vector>

#include "designer/opening/startup.h"
#include "probe_support.h"
#include "readers.h"

int RunPreviewProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;

  BareView bare(designer.pane());
  const QUrl notice = designer.pane()->url();
  if (TimeLoad(&bare, notice, [&] { bare.load(notice); }) < 0) {
    Fail("the bare view did not load the notice page");
  }

  const QUrl preview = designer.previewUrl();
  if (TimeLoad(designer.pane(), preview, [&] { designer.clickPreview(); }) < 0) {
    Fail("the preview did not load in the pane");
  }
  if (FileBytes(designer.fixture.previewPath()) != designer.expectedPreviewFile()) {
    Fail("files.html differs from the markup library's preview page");
  }
  const QString paneText = BodyText(designer.pane());
  if (!paneText.contains(QStringLiteral("热搜：")) || !paneText.contains(QStringLiteral("Lumaset"))) {
    Fail("the pane does not show the preview page");
  }
  if (TimeLoad(&bare, preview, [&] { bare.load(preview); }) < 0 || BodyText(&bare) != paneText) {
    Fail("the bare view does not show the same page");
  }

  std::vector<double> windowMs, windowSyncMs, windowPressMs, windowWithPressMs, windowStallMs,
      bareMs, bareSyncMs, bareStallMs;
  for (int round = 0; round < rounds; ++round) {
    auto timeWindow = [&] {
      double syncMs = 0;
      double stallMs = 0;
      // Pressed and released apart: the press only repaints the button (the
      // user's finger is still down); the release is the click that runs the
      // command.
      auto *button = designer.fixture.window.findChild<QPushButton *>(QStringLiteral("btntiaoshi"));
      const std::int64_t pressNs = MonotonicNs();
      QTest::mousePress(button, Qt::LeftButton);
      const double pressMs = MsBetween(pressNs, MonotonicNs());
      QCoreApplication::processEvents();
      const double ms = TimeLoad(
          designer.pane(), preview, [&] { QTest::mouseRelease(button, Qt::LeftButton); }, &syncMs,
          &stallMs);
      if (ms < 0 || !designer.fixture.boxes.errors.isEmpty()) {
        Fail("a timed preview did not load");
      }
      windowWithPressMs.push_back(pressMs + ms);
      windowPressMs.push_back(pressMs);
      windowMs.push_back(ms);
      windowSyncMs.push_back(syncMs);
      windowStallMs.push_back(stallMs);
    };
    auto timeBare = [&] {
      double syncMs = 0;
      double stallMs = 0;
      const double ms = TimeLoad(
          &bare, preview, [&] { bare.load(preview); }, &syncMs, &stallMs);
      if (ms < 0) {
        Fail("a timed bare load did not finish");
      }
      bareMs.push_back(ms);
      bareSyncMs.push_back(syncMs);
      bareStallMs.push_back(stallMs);
    };
    if (round % 2 == 0) {
      timeWindow();
      timeBare();
    } else {
      timeBare();
      timeWindow();
    }
  }
  PrintResult({QStringLiteral("probe=preview"),
               QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("window_ms=") + List(windowMs),
               QStringLiteral("window_sync_ms=") + List(windowSyncMs),
               QStringLiteral("window_press_ms=") + List(windowPressMs),
               QStringLiteral("window_with_press_ms=") + List(windowWithPressMs),
               QStringLiteral("bare_ms=") + List(bareMs),
               QStringLiteral("bare_sync_ms=") + List(bareSyncMs),
               QStringLiteral("window_stall_ms=") + List(windowStallMs),
               QStringLiteral("bare_stall_ms=") + List(bareStallMs),
               QStringLiteral("background_requests=%1").arg(designer.server.requests().size())});
  return 0;
}
