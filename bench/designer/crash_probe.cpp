#include "crash_probe.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "bench_support.h"
#include "designer/Unitsousuokuang.h"
#include "designer/session/design_journal.h"
#include "designer/pane_host/pane_module_loader.h"
#include "designer/opening/startup.h"

void RunJournalLeaver(int argc, char **argv) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  UsePaneModuleFrom(QStringLiteral("/nonexistent/no-engine"));
  Tfrmsousuokuang window;
  window.startJournal(DesignJournal::Folder());
  window.show();
  const QString typed = QStringLiteral("春装 crash");
  window.findChild<QLineEdit *>(QStringLiteral("edtguanjianzi"))->setText(typed);
  const QDir folder(DesignJournal::Folder());
  const bool written = QTest::qWaitFor(
      [&] {
        for (const QString &name : folder.entryList({QStringLiteral("*.sbjournal")}, QDir::Files)) {
          QFile journal(folder.filePath(name));
          if (journal.open(QIODevice::ReadOnly) && journal.readAll().contains(typed.toUtf8())) {
            return true;
          }
        }
        return false;
      },
      10000);
  if (!written) {
    Fail("the journal was not written");
  }
  kill(getpid(), SIGKILL);
  _exit(1);
}
