#include "live_probe.h"

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "check/check.h"
#include "designer/editing/code_checking.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "markup/settings.h"
#include "probe_support.h"
#include "readers.h"

namespace {

constexpr int kTypedKeys = 20;
// Past the pause of a 1 MiB block's check and the check itself.
constexpr int kAfterTypingMs = 2500;

// Shows a custom block of about `bytes` in the window's pane, then reloads
// it `reloads` times with a changed comment at its end, counting the pane's
// frames and those that showed a blank page; then shows the same page in
// the bare view.
void ShowCustomBlock(BenchApplication &application, StartedDesigner &designer, QWebEngineView &bare,
                     int bytes, int reloads, std::vector<double> &frames, std::vector<double> &blankFrames) {
  auto *memo = designer.fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  const QUrl preview = designer.previewUrl();
  const QString code = CustomCode(bytes);
  if (TimeLoad(designer.pane(), preview, [&] { memo->setPlainText(code); }) < 0) {
    Fail("the custom block did not preview");
  }
  // The reloads start from a painted page.
  if (!QTest::qWaitFor([&] { return !SingleColour(designer.pane()->grab().toImage()); }, 20000)) {
    Fail("the custom block was never painted");
  }
  FrameWatch paneFrames(application, designer.pane());
  for (int reload = 1; reload <= reloads; ++reload) {
    QSignalSpy loaded(designer.pane(), &QWebEngineView::loadFinished);
    int blank = 0;
    frames.push_back(paneFrames.countFrames(
        [&] { memo->setPlainText(code + QStringLiteral("<!-- %1 -->").arg(reload)); },
        [&] { return !loaded.isEmpty(); }, blank));
    blankFrames.push_back(blank);
  }
  if (TimeLoad(&bare, preview, [&] { bare.load(preview); }) < 0) {
    Fail("the bare view did not show the custom block");
  }
}

// Times `rounds` keystrokes in the hot-word field until the pane's frame
// shows them, interleaved with the bare view changing one hot word by
// script until its frame does; the held search box is checked every round.
void TimeKeystrokes(BenchApplication &application, StartedDesigner &designer, QWebEngineView &bare,
                    int rounds, std::vector<double> &keyMs, std::vector<double> &bareMs) {
  WindowFixture &fixture = designer.fixture;
  FrameWatch paneFrames(application, designer.pane());
  FrameWatch bareFrames(application, &bare);
  auto *hotWords = fixture.field("edtreci");
  hotWords->setFocus();
  hotWords->end(false);
  EvaluateInPage(bare.page(), QStringLiteral(
      "window.benchWord = Array.prototype.slice.call(document.querySelectorAll('a')).pop(); ''"));
  for (int round = 0; round <= rounds; ++round) {
    // Alternately adds and removes a character, so the page changes each time.
    const bool add = round % 2 == 0;
    const double ms =
        paneFrames.timeChange([&] { QTest::keyClick(hotWords, add ? Qt::Key_Z : Qt::Key_Backspace); });
    if (ms < 0 || fixture.held() != markup::StartPreview(SettingsOfWindow(&fixture.window)).searchBoxCode) {
      Fail("a keystroke did not change the pane's frame and the held search box");
    }
    if (round == 0 && !BodyText(designer.pane()).contains(QStringLiteral("Qorvex360z"))) {
      Fail("the live page does not show the typed hot word");
    }
    const QString script = add ? QStringLiteral("benchWord.textContent = 'Qorvex360z'")
                               : QStringLiteral("benchWord.textContent = 'Qorvex360'");
    const double bare_ =
        bareFrames.timeChange([&] { bare.page()->runJavaScript(script, QWebEngineScript::UserWorld); });
    if (bare_ < 0) {
      Fail("the bare view's frame did not change");
    }
    if (round > 0) {
      keyMs.push_back(ms);
      bareMs.push_back(bare_);
    }
  }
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
  std::vector<double> key2k, bare2k, key1m, bare1m, frames2k, blank2k, frames1m, blank1m;
  const int reloads = std::max(1, rounds / 4);
  ShowCustomBlock(application, designer, bare, 2 * 1024, reloads, frames2k, blank2k);
  TimeKeystrokes(application, designer, bare, rounds, key2k, bare2k);
  ShowCustomBlock(application, designer, bare, 1024 * 1024, reloads, frames1m, blank1m);
  TimeKeystrokes(application, designer, bare, rounds, key1m, bare1m);

  auto *memo = fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  std::vector<double> stallLive, stallOff, renderStall;
  for (int round = 0; round < std::max(3, rounds / 4); ++round) {
    QSignalSpy loaded(designer.pane()->page(), &QWebEnginePage::loadFinished);
    stallLive.push_back(LongestStallWhileTyping(memo, kTypedKeys));
    // Then the one render that follows the pause, timed on its own.
    StallMeter stalls(1);
    stalls.start();
    if (!loaded.wait(60000)) {
      Fail("the typing did not preview after the pause");
    }
    renderStall.push_back(stalls.longestMs());
    fixture.setLivePreview(false);
    stallOff.push_back(LongestStallWhileTyping(memo, kTypedKeys));
    QTest::qWait(400);
    QSignalSpy reloaded(designer.pane()->page(), &QWebEnginePage::loadFinished);
    fixture.setLivePreview(true);
    if (reloaded.isEmpty() && !reloaded.wait(60000)) {
      Fail("switching the live preview on did not show the page");
    }
  }

  // The code check on against off: typing into the 1 MiB block, and the
  // seconds after, while the check of what was typed runs on its thread (the
  // other way, nothing is checked), with the live preview off so that its
  // reload does not hide the check's cost. Each check is timed where it runs.
  fixture.setLivePreview(false);
  auto *checking = fixture.window.findChild<CodeChecking *>();
  std::vector<double> stallCheckOn, stallCheckOff, checkMs;
  auto timed = std::make_shared<std::vector<double>>();
  auto mutex = std::make_shared<QMutex>();
  for (int round = 0; round < std::max(3, rounds / 4); ++round) {
    QSignalSpy checked(checking, &CodeChecking::checked);
    checking->setChecker([timed, mutex](const markup::TSearchBoxSettings &settings,
                                        const std::vector<check::ImagePlace> &layout) {
      QElapsedTimer timer;
      timer.start();
      std::vector<check::Problem> problems = check::CheckDesign(settings, layout);
      const QMutexLocker lock(mutex.get());
      timed->push_back(timer.nsecsElapsed() / 1e6);
      return problems;
    });
    stallCheckOn.push_back(LongestStallWhileTyping(memo, kTypedKeys, kAfterTypingMs));
    if (checked.isEmpty() && !checked.wait(60000)) {
      Fail("the typing was not checked after the pause");
    }
    checking->setChecker([](const markup::TSearchBoxSettings &, const std::vector<check::ImagePlace> &) {
      return std::vector<check::Problem>();
    });
    stallCheckOff.push_back(LongestStallWhileTyping(memo, kTypedKeys, kAfterTypingMs));
  }
  {
    const QMutexLocker lock(mutex.get());
    checkMs = *timed;
  }

  PrintResult({QStringLiteral("probe=live"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("key2k_ms=") + List(key2k), QStringLiteral("bare2k_ms=") + List(bare2k),
               QStringLiteral("key1m_ms=") + List(key1m), QStringLiteral("bare1m_ms=") + List(bare1m),
               QStringLiteral("reload2k_frames=") + List(frames2k), QStringLiteral("reload2k_blank=") + List(blank2k),
               QStringLiteral("reload1m_frames=") + List(frames1m), QStringLiteral("reload1m_blank=") + List(blank1m),
               QStringLiteral("typing_stall_live_ms=") + List(stallLive),
               QStringLiteral("typing_stall_off_ms=") + List(stallOff),
               QStringLiteral("render_stall_ms=") + List(renderStall),
               QStringLiteral("typing_stall_check_on_ms=") + List(stallCheckOn),
               QStringLiteral("typing_stall_check_off_ms=") + List(stallCheckOff),
               QStringLiteral("check1m_ms=") + List(checkMs)});
  return 0;
}

