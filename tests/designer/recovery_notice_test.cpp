// A design brought back after a crash, in the window: its notice and what
// 放弃恢复 does.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "design/design_file.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_files.h"
#include "window_fixture.h"

namespace {

const QString kRecovered = QStringLiteral("已恢复上次意外退出前的设计");

// A window started on a data folder where a killed window left a journal of
// the design saved in shop.sbdesign, its caption changed to "Find".
struct RecoveredWindow : WindowFixture {
  RecoveredWindow() : WindowFixture(TestAddresses(), Show::Later, Live::On) {
    saved = directory.filePath(QStringLiteral("shop.sbdesign"));
    WriteDesignFile(saved, markup::TSearchBoxSettings());
    design::Journal left;
    left.path = QDir(saved).absolutePath().toStdString();
    left.settings.edtanniuwenzi = "Find";
    const QString folder = data.filePath(QStringLiteral("journal"));
    QDir().mkpath(folder);
    WriteJournalFile(QDir(folder).filePath(QStringLiteral("left.sbjournal")), left);
    window.startJournal(folder);
    window.show();
  }
  TBrowserPane *pane() { return window.findChild<TBrowserPane *>(QStringLiteral("wb1")); }
  void discard() { emit pane()->noticeActionTriggered(QStringLiteral("recovery")); }

  QTemporaryDir data;
  QString saved;
};

}  // namespace

class RecoveryNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  // Another notice comes and goes below it; the recovery's stays, with its
  // action, until the seller acts on it.
  void recoveryNoticeOutlastsOtherNotices() {
    RecoveredWindow f;
    QCOMPARE(f.field("edtanniuwenzi")->text(), QStringLiteral("Find"));
    QCOMPARE(f.pane()->notice(), kRecovered);
    f.set("edtdingbianju", QStringLiteral("1O"));
    QTRY_COMPARE(f.pane()->notice().split(QLatin1Char('\n')).size(), 2);
    QCOMPARE(f.pane()->notice().split(QLatin1Char('\n')).first(), kRecovered);
    f.set("edtdingbianju", QStringLiteral("10"));
    QTRY_COMPARE(f.pane()->notice(), kRecovered);
    f.discard();
    QCOMPARE(f.boxes.questions.size(), 1);
  }

  // Asked first; cancelled, nothing changes. Confirmed, the saved file comes
  // back, and from then on changes are tracked as after any opening.
  void discardingAsksThenTracksChangesAgain() {
    RecoveredWindow f;
    f.discard();
    QCOMPARE(f.boxes.questions.size(), 1);
    QCOMPARE(f.field("edtanniuwenzi")->text(), QStringLiteral("Find"));
    QCOMPARE(f.pane()->notice(), kRecovered);

    f.boxes.discardAnswers << true;
    f.discard();
    QCOMPARE(f.boxes.questions.size(), 2);
    QCOMPARE(f.field("edtanniuwenzi")->text(), QStringLiteral("Search"));
    QVERIFY(f.pane()->notice().isEmpty());
    QVERIFY(!f.window.isWindowModified());

    f.set("edtanniuwenzi", QStringLiteral("GO"));
    QVERIFY(f.window.isWindowModified());
    QVERIFY(f.window.windowTitle().startsWith(QStringLiteral("shop.sbdesign[*]")));
    QVERIFY(!f.window.close());  // asked, and the answer cancels
    QCOMPARE(f.boxes.questions.size(), 3);
    QCOMPARE(f.boxes.questions.last().text, QStringLiteral("设计“shop.sbdesign”已修改，是否保存？"));
  }
};

QTEST_MAIN(RecoveryNoticeTest)
#include "recovery_notice_test.moc"
