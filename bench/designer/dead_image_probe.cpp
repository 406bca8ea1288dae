#include "dead_image_probe.h"

#include <QPlainTextEdit>
#include <QWebEngineView>

#include <memory>
#include <vector>

#include "designer/opening/startup.h"
#include "probe_support.h"
#include "readers.h"

namespace {

constexpr int kImages = 500;

}  // namespace

int RunDeadImageProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;
  WindowFixture &fixture = designer.fixture;
  if (TimeLoad(designer.pane(), designer.previewUrl(), [&] { fixture.setLivePreview(true); }) < 0) {
    Fail("switching the live preview on did not show the page");
  }
  const std::unique_ptr<LoopbackHttpServer> silent = LoopbackHttpServer::Silent();
  QString images;
  for (int i = 0; i < kImages; ++i) {
    images += QStringLiteral("<img src=\"%1\" width=\"10\" height=\"10\">\n")
                  .arg(silent->url(QStringLiteral("/i/%1.png").arg(i)));
  }
  // The same length, so that the live preview's pause is the same.
  const QString comment = QStringLiteral("<!--") + QString(images.size() - 6, QLatin1Char('-')) +
                          QStringLiteral("->");
  const QString banner = CustomCode(2 * 1024);
  // The round's line first: the block is cut at its height.
  auto block = [&](bool dead, int round) {
    return QStringLiteral("<p id=\"round\">第 %1 次</p>\n").arg(round) + banner + (dead ? images : comment);
  };
  auto *memo = fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  auto shows = [&](int round) {
    return WaitUntil(
        [&] {
          return EvaluateInPage(designer.pane()->page(),
                                QStringLiteral("String(!!document.getElementById('round') &&"
                                               " document.getElementById('round').textContent)"),
                                2000) == QStringLiteral("第 %1 次").arg(round);
        },
        20000);
  };

  // Every image request passes the window's thread: the waits keep its
  // event loop running, as the window's own does.
  FrameWatch frames(application, designer.pane());
  std::vector<double> deadMs, aliveMs;
  for (int round = 0; round <= rounds; ++round) {
    auto time = [&](bool dead) {
      const int mark = 2 * round + (dead ? 1 : 0);
      const double ms = frames.timeChange([&] { memo->setPlainText(block(dead, mark)); }, WaitRunning);
      // What the frame showed is the changed block, whatever its images do.
      if (ms < 0) {
        Fail("a change of the custom code did not change the pane's frame");
      }
      if (!shows(mark)) {
        Fail("the pane's frame changed, but not to the changed custom code");
      }
      if (round > 0) {
        (dead ? deadMs : aliveMs).push_back(ms);
      }
    };
    time(round % 2 == 0);
    time(round % 2 != 0);
  }
  if (silent->requests().isEmpty()) {
    Fail("the pane asked the silent host for no image");
  }
  PrintResult({QStringLiteral("probe=dead-images"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("dead_ms=") + List(deadMs), QStringLiteral("alive_ms=") + List(aliveMs),
               QStringLiteral("images=%1").arg(kImages),
               QStringLiteral("requests=%1").arg(silent->requests().size())});
  return 0;
}
