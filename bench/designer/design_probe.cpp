#include "design_probe.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <vector>

#include "designer/session/design_journal.h"
#include "designer/session/design_session.h"
#include "designer/opening/startup.h"
#include "probe_support.h"

namespace {

// Long enough that the journal writes during the typing (after three
// seconds) and once more after it (DesignJournal::IdleMsFor() the block after the last key).
constexpr int kTypedKeys = 80;
constexpr int kAfterTypingMs = 1300;
constexpr int kUndoSteps = 1000;

QPlainTextEdit *Memo(WindowFixture &fixture) {
  return fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
}

std::int64_t OwnPssKb() { return TreePssKb(static_cast<int>(getpid()), nullptr); }

}  // namespace

int RunDesignProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  QTemporaryDir journals;

  // Typing into a 1 MiB custom block, journal on against off: two windows
  // alike but for the journal, in turn.
  WindowFixture journaled;
  WindowFixture plain;
  journaled.window.startJournal(journals.path());
  const QString mebibyte = CustomCode(1024 * 1024);
  std::vector<double> stallOn, stallOff;
  for (WindowFixture *fixture : {&journaled, &plain}) {
    Memo(*fixture)->setPlainText(mebibyte);
    Memo(*fixture)->setFocus();
    Memo(*fixture)->moveCursor(QTextCursor::End);
  }
  for (int round = 0; round < rounds; ++round) {
    stallOn.push_back(LongestStallWhileTyping(Memo(journaled), kTypedKeys, kAfterTypingMs));
    stallOff.push_back(LongestStallWhileTyping(Memo(plain), kTypedKeys, kAfterTypingMs));
  }
  QDir folder(journals.path());
  const QStringList written = folder.entryList({QStringLiteral("*.sbjournal")}, QDir::Files);
  if (written.size() != 1 || QFileInfo(folder.filePath(written.first())).size() < 1024 * 1024) {
    Fail("the journaled window did not write its journal");
  }

  // One journal write of a 16 MiB block: what the window's thread spends
  // (the session's snapshot, the copy of the design), and the whole write,
  // made and written on the journal's own thread, from a letter typed.
  QTemporaryDir folder16;
  WindowFixture huge;
  huge.window.startJournal(folder16.path());
  Memo(huge)->setPlainText(CustomCode(16 * 1024 * 1024));
  auto *session = huge.window.findChild<DesignSession *>();
  auto *journal = session ? session->findChild<DesignJournal *>() : nullptr;
  if (!journal) {
    Fail("the 16 MiB window keeps no journal");
  }
  int writes = 0;
  QObject::connect(journal, &DesignJournal::wrote, [&] { ++writes; });
  if (!QTest::qWaitFor([&] { return writes > 0; }, 60000)) {
    Fail("the 16 MiB journal was not written");
  }
  std::vector<double> copyMs, writeMs, writeStallMs;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    const auto copied = session->snapshot();
    copyMs.push_back(timer.nsecsElapsed() / 1e6);
    StallMeter stalls(1);
    stalls.start();
    const int before = writes;
    Memo(huge)->moveCursor(QTextCursor::End);
    QTest::keyClick(Memo(huge), Qt::Key_X);
    QElapsedTimer whole;
    whole.start();
    if (!QTest::qWaitFor([&] { return writes > before; }, 60000) ||
        QFileInfo(journal->path()).size() < 16 * 1024 * 1024) {
      Fail("the 16 MiB journal was not written");
    }
    writeMs.push_back(whole.nsecsElapsed() / 1e6 - DesignJournal::IdleMsFor(16 * 1024 * 1024));
    writeStallMs.push_back(stalls.longestMs());
  }

  // 1,000 separate edits of a 1 MiB block: what the undo history holds.
  WindowFixture history;
  if (!QTest::qWaitForWindowActive(&history.window)) {
    Fail("the window did not become active");
  }
  QPlainTextEdit *memo = Memo(history);
  memo->setPlainText(mebibyte);
  const QString block = memo->toPlainText();
  QLineEdit *elsewhere = history.field("edtdizhi");
  QTest::qWait(200);
  const std::int64_t before = OwnPssKb();
  for (int step = 0; step < kUndoSteps; ++step) {
    // A click into the block, a letter typed, a click away: one step each.
    memo->setFocus(Qt::MouseFocusReason);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(static_cast<int>((step * 997LL) % mebibyte.size()));
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, Qt::Key_X);
    elsewhere->setFocus(Qt::MouseFocusReason);
  }
  QTest::qWait(200);
  const std::int64_t after = OwnPssKb();
  auto *undo = history.window.findChild<QAction *>(QStringLiteral("Nchexiao"));
  // Each undo takes one letter back; the block's own paste stays a step.
  for (int step = 0; step < kUndoSteps; ++step) {
    if (memo->toPlainText() == block) {
      Fail("fewer undo steps than edits");
    }
    undo->trigger();
  }
  if (memo->toPlainText() != block) {
    Fail("the 1,000 edits were not 1,000 steps back to the block");
  }

  PrintResult({QStringLiteral("probe=design"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("typing_stall_journal_ms=") + List(stallOn),
               QStringLiteral("typing_stall_plain_ms=") + List(stallOff),
               QStringLiteral("journal16_copy_ms=") + List(copyMs),
               QStringLiteral("journal16_write_ms=") + List(writeMs),
               QStringLiteral("journal16_stall_ms=") + List(writeStallMs),
               QStringLiteral("undo1000_growth_kib=") + QString::number(after - before)});
  return 0;
}
