#include "live_probe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "designer/startup.h"
#include "markup/commands.h"
#include "probe_support.h"
#include "readers.h"

namespace {

constexpr int kTypingIntervalMs = 60;  // a brisk typist: faster than the live pause
constexpr int kTypedKeys = 20;

// Types kTypedKeys characters into `editor` at the typing pace and gives the
// longest time the event loop could not run a 1 ms timer meanwhile.
double LongestStallWhileTyping(QWidget *editor) {
  StallMeter stalls(1);
  int typed = 0;
  QTimer typist;
  typist.setInterval(kTypingIntervalMs);
  QObject::connect(&typist, &QTimer::timeout, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &release);
    if (++typed == kTypedKeys) {
      typist.stop();
    }
  });
  stalls.start();
  typist.start();
  if (!QTest::qWaitFor([&] { return typed == kTypedKeys; }, 60000)) {
    Fail("the typing did not finish");
  }
  return stalls.longestMs();
}

// A 1 MiB custom block of image-map lines, as a seller pastes one.
QString MebibyteCustomCode() {
  QString code;
  for (int i = 0; code.size() < 1024 * 1024; ++i) {
    code += QStringLiteral("<area shape=\"rect\" coords=\"%1,0,%2,30\" href=\"http://shop.example.com/i%1\">\n")
                .arg(i)
                .arg(i + 30);
  }
  return code;
}

}  // namespace

int RunLiveProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;
  WindowFixture &fixture = designer.fixture;
  const QUrl preview = designer.previewUrl();
  if (TimeLoad(designer.pane(), preview, [&] { fixture.setLivePreview(true); }) < 0) {
    Fail("switching the live preview on did not show the page");
  }

  BareView bare(designer.pane());
  if (TimeLoad(&bare, preview, [&] { bare.load(preview); }) < 0) {
    Fail("the bare view did not load the live page");
  }

  auto *hotWords = fixture.field("edtreci");
  hotWords->setFocus();
  hotWords->end(false);
  std::vector<double> keyMs, bareMs;
  for (int round = 0; round <= rounds; ++round) {
    // Alternately adds and removes a character, so the page changes each time.
    const Qt::Key key = round % 2 ? Qt::Key_Backspace : Qt::Key_Z;
    const double ms = TimeLoad(designer.pane(), preview,
                               [&] { QTest::keyClick(hotWords, key); });
    if (ms < 0 || fixture.held() != markup::StartPreview(SettingsOfWindow(&fixture.window)).searchBoxCode) {
      Fail("a keystroke did not bring the live page and its search box");
    }
    if (round == 0) {
      if (!BodyText(designer.pane()).contains(QStringLiteral("Qorvex360z"))) {
        Fail("the live page does not show the typed hot word");
      }
      continue;
    }
    const double bare_ = TimeLoad(&bare, preview, [&] { bare.load(preview); });
    if (bare_ < 0) {
      Fail("the bare view did not load the live page");
    }
    keyMs.push_back(ms);
    bareMs.push_back(bare_);
  }

  auto *memo = fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  double renderMs = TimeLoad(designer.pane(), preview, [&] { memo->setPlainText(MebibyteCustomCode()); });
  if (renderMs < 0) {
    Fail("the 1 MiB custom block did not preview");
  }
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  std::vector<double> stallLive, stallOff, renderStall;
  for (int round = 0; round < std::max(3, rounds / 4); ++round) {
    QSignalSpy loaded(designer.pane()->page(), &QWebEnginePage::loadFinished);
    stallLive.push_back(LongestStallWhileTyping(memo));
    // Then the one render that follows the pause, timed on its own.
    StallMeter stalls(1);
    stalls.start();
    if (!loaded.wait(60000)) {
      Fail("the typing did not preview after the pause");
    }
    renderStall.push_back(stalls.longestMs());
    fixture.setLivePreview(false);
    stallOff.push_back(LongestStallWhileTyping(memo));
    QTest::qWait(400);
    QSignalSpy reloaded(designer.pane()->page(), &QWebEnginePage::loadFinished);
    fixture.setLivePreview(true);
    if (reloaded.isEmpty() && !reloaded.wait(60000)) {
      Fail("switching the live preview on did not show the page");
    }
  }

  PrintResult({QStringLiteral("probe=live"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("key_ms=") + List(keyMs), QStringLiteral("bare_ms=") + List(bareMs),
               QStringLiteral("pause_ms=250"),
               QStringLiteral("typing_stall_live_ms=") + List(stallLive),
               QStringLiteral("typing_stall_off_ms=") + List(stallOff),
               QStringLiteral("render_stall_ms=") + List(renderStall)});
  return 0;
}
