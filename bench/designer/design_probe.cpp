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

#include <memory>
#include <vector>

#include "designer/session/design_journal.h"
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
  // (the copy of the design), and the whole write, made and written on the
  // journal's own thread.
  design::Journal big;
  big.settings.mmozidingyi = CustomCode(16 * 1024 * 1024).toStdString();
  std::vector<double> copyMs, writeMs, writeStallMs;
  for (int round = 0; round < rounds; ++round) {
    QTemporaryDir folder16;
    double copy = 0;
    DesignJournal journal(folder16.path(), [&]() -> DesignJournal::Maker {
      QElapsedTimer timer;
      timer.start();
      auto copied = std::make_shared<design::Journal>(big);
      copy = timer.nsecsElapsed() / 1e6;
      return [copied] { return *copied; };
    });
    if (!journal.start()) {
      Fail("the 16 MiB journal could not start");
    }
    StallMeter stalls(1);
    stalls.start();
    QElapsedTimer whole;
    whole.start();
    journal.changed(big.settings.mmozidingyi.size());
    // Written when the file holds the whole block.
    if (!QTest::qWaitFor([&] { return QFileInfo(journal.path()).size() > 16 * 1024 * 1024; }, 60000)) {
      Fail("the 16 MiB journal was not written");
    }
    writeMs.push_back(whole.nsecsElapsed() / 1e6 - DesignJournal::IdleMsFor(big.settings.mmozidingyi.size()));
    writeStallMs.push_back(stalls.longestMs());
    copyMs.push_back(copy);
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
