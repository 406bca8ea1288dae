#include "code_probe.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "check/fixes.h"
#include "designer/code/code_memo.h"
#include "designer/editing/code_checking.h"
#include "designer/editing/code_fixing.h"
#include "designer/opening/startup.h"
#include "probe_support.h"

namespace {

constexpr int kTypedKeys = 80;

TCodeMemo *Memo(WindowFixture &fixture) {
  return fixture.window.findChild<TCodeMemo *>(QStringLiteral("mmozidingyi"));
}

// Sets `text` into the memo and waits for the memo's frame: the dispatch
// that painted its viewport has returned. In `colouredMs`, until the frame
// that shows the code's first line in colours, its gutter as wide as the
// line count needs (for the plain memo, the first frame).
double TimeShown(BenchApplication &application, TCodeMemo *memo, const QString &text, double &colouredMs) {
  bool painted = false;
  std::int64_t doneNs = 0;
  application.afterNotify = [&](QObject *receiver, QEvent *event, int depth) {
    if (event->type() == QEvent::Paint && receiver == memo->viewport()) painted = true;
    if (depth == 0 && painted && doneNs == 0) doneNs = MonotonicNs();
  };
  const std::int64_t startNs = MonotonicNs();
  memo->setPlainText(text);
  if (!QTest::qWaitFor([&] { return doneNs != 0; }, 60000)) Fail("the memo did not paint the block");
  const double shownMs = MsBetween(startNs, doneNs);
  // In colours, with the gutter as wide as the line count needs.
  const auto coloured = [memo] {
    return !memo->isCodeView() || (!memo->document()->firstBlock().layout()->formats().isEmpty() &&
                                   memo->viewport()->x() == memo->contentsRect().x() + memo->gutterWidth());
  };
  if (!coloured()) {
    painted = false;
    doneNs = 0;
    if (!QTest::qWaitFor([&] { return coloured() && doneNs != 0; }, 60000)) Fail("the block never showed in colours");
  }
  colouredMs = MsBetween(startNs, doneNs);
  application.afterNotify = nullptr;
  return shownMs;
}

// Whether the memo's line at its cursor, shown, comes in colours.
bool Coloured(TCodeMemo *memo) {
  return QTest::qWaitFor(
      [memo] {
        memo->ensureCursorVisible();
        memo->viewport()->repaint();
        return !memo->textCursor().block().layout()->formats().isEmpty();
      },
      2000);
}

// About 1 MiB of sliced banners of about 2 KB, each an image over http
// with a map of 15 zones; the last banner's usemap names its map wrongly.
QString Banners() {
  QString block;
  for (int n = 0; block.size() < 1024 * 1024; ++n) {
    block += QStringLiteral("<div><img src=\"http://img.example.com/banner_%1.jpg\" usemap=\"#m%1\">\n<map name=\"m%1\">\n")
                 .arg(n);
    for (int zone = 0; zone < 15; ++zone) {
      block += QStringLiteral("  <area shape=\"rect\" coords=\"%1,0,%2,150\" href=\"https://shop.example.com/c%3.htm\">\n")
                   .arg(zone * 60)
                   .arg(zone * 60 + 60)
                   .arg(zone);
    }
    block += QStringLiteral("</map></div>\n");
  }
  return block + QStringLiteral("<img src=\"https://img.example.com/last.jpg\" usemap=\"#last\">\n<map name=\"last1\">") +
         QStringLiteral("<area shape=\"rect\" coords=\"0,0,60,150\" href=\"https://shop.example.com/\"></map>\n");
}

// A fix of `code` worked out and made on the window's design: the
// milliseconds from asking for the fixes to the step made; undone after.
double TimeFix(WindowFixture &fixture, const std::string &code, bool all) {
  auto *checking = fixture.window.findChild<CodeChecking *>();
  auto *fixing = fixture.window.findChild<CodeFixing *>();
  const auto found = [&] {
    return std::find_if(checking->problems().begin(), checking->problems().end(),
                        [&](const check::Problem &p) { return p.code == code; });
  };
  if (!QTest::qWaitFor([&] { return found() != checking->problems().end(); }, 60000)) Fail("the check did not find the problem");
  const check::Problem problem = *found();
  const QString before = Memo(fixture)->toPlainText();
  const std::int64_t startNs = MonotonicNs();
  const std::vector<check::Fix> fixes = fixing->fixesFor(problem);
  if (fixes.empty()) Fail("the problem has no fix");
  fixing->apply(all ? fixes.back() : fixes.front());
  const double ms = MsBetween(startNs, MonotonicNs());
  if (Memo(fixture)->toPlainText() == before) Fail("the fix changed nothing");
  fixture.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
  if (Memo(fixture)->toPlainText() != before) Fail("the fix was not one step");
  return ms;
}

void Front(WindowFixture &fixture) {
  fixture.window.raise();
  fixture.window.activateWindow();
  if (!QTest::qWaitForWindowActive(&fixture.window)) Fail("the window did not become active");
}

}  // namespace

int RunCodeProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();

  WindowFixture coded;
  WindowFixture plain;
  Memo(plain)->setCodeView(false);
  if (!QTest::qWaitForWindowExposed(&coded.window) || !QTest::qWaitForWindowExposed(&plain.window)) {
    Fail("the windows did not show");
  }
  const QString mebibyte = CustomCode(1024 * 1024);
  // Inside an area's tag in the middle of the block: each key changes a tag.
  const int middle = static_cast<int>(mebibyte.indexOf(QStringLiteral("href=\""), mebibyte.size() / 2)) + 6;
  for (WindowFixture *fixture : {&coded, &plain}) {
    TCodeMemo *memo = Memo(*fixture);
    memo->setPlainText(mebibyte);
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(middle);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
  }
  Front(coded);
  if (!Coloured(Memo(coded))) Fail("the code view does not show the block in colours");
  Front(plain);
  if (Coloured(Memo(plain))) Fail("the plain memo shows the block in colours");

  std::vector<double> typingCoded, typingPlain;
  for (int round = 0; round < rounds; ++round) {
    Front(coded);
    typingCoded.push_back(LongestStallWhileTyping(Memo(coded), kTypedKeys, 1300));
    Front(plain);
    typingPlain.push_back(LongestStallWhileTyping(Memo(plain), kTypedKeys, 1300));
  }
  if (!Memo(coded)->toPlainText().contains(QString(kTypedKeys * rounds, QLatin1Char('x')))) {
    Fail("the typing did not reach the code view");
  }

  const QString eight = CustomCode(8 * 1024 * 1024);
  std::vector<double> shownCoded, shownPlain, colouredCoded, colouredPlain;
  for (int round = 0; round < rounds; ++round) {
    for (WindowFixture *fixture : {&coded, &plain}) {
      Front(*fixture);
      Memo(*fixture)->setPlainText(QStringLiteral("<p>"));
      QTest::qWait(300);
      double coloured = 0;
      (fixture == &coded ? shownCoded : shownPlain).push_back(TimeShown(application, Memo(*fixture), eight, coloured));
      (fixture == &coded ? colouredCoded : colouredPlain).push_back(coloured);
      QTest::qWait(300);
    }
  }
  Front(coded);
  // The memo holds a CR LF as one line break.
  if (!Coloured(Memo(coded)) ||
      Memo(coded)->toPlainText() != QString(eight).replace(QLatin1String("\r\n"), QLatin1String("\n"))) {
    Fail("the 8 MiB block is not shown in colours");
  }

  // Fixes on a 1 MiB block: a usemap renamed (one change), and every image
  // made https (one change a banner).
  Front(coded);
  Memo(coded)->setPlainText(Banners());
  std::vector<double> fixOne, fixAll;
  for (int round = 0; round < rounds; ++round) {
    fixOne.push_back(TimeFix(coded, "map-missing", false));
    fixAll.push_back(TimeFix(coded, "insecure-image", true));
  }

  PrintResult({QStringLiteral("probe=code"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("typing_stall_code_ms=") + List(typingCoded),
               QStringLiteral("typing_stall_plain_ms=") + List(typingPlain),
               QStringLiteral("shown8_code_ms=") + List(shownCoded),
               QStringLiteral("shown8_plain_ms=") + List(shownPlain),
               QStringLiteral("coloured8_code_ms=") + List(colouredCoded),
               QStringLiteral("coloured8_plain_ms=") + List(colouredPlain),
               QStringLiteral("fix1_one_ms=") + List(fixOne), QStringLiteral("fix1_all_ms=") + List(fixAll),
               QStringLiteral("fix1_images=") + QString::number(Banners().count(QStringLiteral("http://img")))});
  return 0;
}
