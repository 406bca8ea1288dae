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

#include "designer/design_journal.h"
#include "designer/startup.h"
#include "probe_support.h"

namespace {

constexpr int kTypingIntervalMs = 60;  // a brisk typist
// Long enough that the journal writes during the typing (after three
// seconds) and once more after it (a second after the last key).
constexpr int kTypedKeys = 80;
constexpr int kAfterTypingMs = 1300;
constexpr int kUndoSteps = 1000;

// A custom block of image-map lines, as a seller pastes one, of `size`
// characters or a little more.
QString CustomCode(qsizetype size) {
  QString code;
  code.reserve(size + 128);
  for (int i = 0; code.size() < size; ++i) {
    code += QStringLiteral("<area shape=\"rect\" coords=\"%1,0,%2,30\" href=\"http://shop.example.com/i%1\">\n")
                .arg(i)
                .arg(i + 30);
  }
  return code;
}

QPlainTextEdit *Memo(WindowFixture &fixture) {
  return fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
}

// Types kTypedKeys characters into `editor` at the typing pace and gives the
// longest time the event loop could not run a 1 ms timer meanwhile and for
// kAfterTypingMs after it.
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
  QTest::qWait(kAfterTypingMs);
  return stalls.longestMs();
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
    stallOn.push_back(LongestStallWhileTyping(Memo(journaled)));
    stallOff.push_back(LongestStallWhileTyping(Memo(plain)));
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
    journal.changed();
    // Written when the file holds the whole block.
    if (!QTest::qWaitFor([&] { return QFileInfo(journal.path()).size() > 16 * 1024 * 1024; }, 60000)) {
      Fail("the 16 MiB journal was not written");
    }
    writeMs.push_back(whole.nsecsElapsed() / 1e6 - DesignJournal::IdleMs);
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
    if (memo->toPlainText() == mebibyte) {
      Fail("fewer undo steps than edits");
    }
    undo->trigger();
  }
  if (memo->toPlainText() != mebibyte) {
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
