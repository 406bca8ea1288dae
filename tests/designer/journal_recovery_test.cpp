// The crash journal with the real start-up in child processes: each child
// is killed with SIGKILL, as a crash or a power cut ends it, and the next
// one started must show what was typed.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "design/design_document.h"
#include "designer/session/design_journal.h"
#include "designer/utf8_view.h"
#include "private_display.h"

namespace {

// One designer process, its user folders in `home`.
class Designer {
 public:
  explicit Designer(const QString &home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(JOURNAL_DRIVER_PATH), QStringList());
  }
  ~Designer() {
    process.kill();
    process.waitForFinished();
  }

  bool started() { return answer().value("done") == QLatin1String("start"); }

  QJsonObject send(const QJsonObject &command) {
    process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    return answer();
  }
  QJsonObject set(const char *field, const QString &text) {
    return send({{"do", "set"}, {"field", field}, {"text", text}});
  }
  QJsonObject state() { return send({{"do", "state"}}); }
  QString field(const char *name) { return state().value("fields").toObject().value(name).toString(); }

  void kill() {
    process.kill();
    process.waitForFinished();
  }

 private:
  QJsonObject answer() {
    while (!process.canReadLine()) {
      if (!process.waitForReadyRead(60000)) {
        return {};
      }
    }
    return QJsonDocument::fromJson(process.readLine()).object();
  }

  QProcess process;
};

// The program's journal folder under XDG_DATA_HOME, whatever the names of
// the organisation and the application; empty until it is made.
QString JournalFolder(const QString &home) {
  QDirIterator folders(home + "/data", {"journal"}, QDir::Dirs, QDirIterator::Subdirectories);
  return folders.hasNext() ? folders.next() : QString();
}

QStringList Journals(const QString &home, const QString &pattern = "*.sbjournal") {
  return QDir(JournalFolder(home)).entryList({pattern}, QDir::Files);
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the journal on disk holds `text` in `field`.
bool JournalHolds(const QString &home, const char *field, const QString &text) {
  for (const QString &name : Journals(home)) {
    const QByteArray bytes = FileBytes(JournalFolder(home) + "/" + name);
    const QJsonObject journal = QJsonDocument::fromJson(bytes).object();
    if (journal.value(field).toString() == text) {
      return true;
    }
  }
  return false;
}

constexpr int kJournalWaitMs = 20000;

}  // namespace

class JournalRecoveryTest : public QObject {
  Q_OBJECT

 public:
  // On xcb the windows open on an X server of the test's own.
  static void initMain() { UsePrivateDisplayIfXcb(); }

 private slots:
  void newDesignComesBackAfterAKill() {
    QTemporaryDir home;
    {
      Designer designer(home.path());
      QVERIFY(designer.started());
      designer.set("edtreci", QStringLiteral("连衣裙,T恤"));
      designer.set("edtguanjianzi", QStringLiteral("春装 \"新品\""));
      QTRY_VERIFY_WITH_TIMEOUT(JournalHolds(home.path(), "edtguanjianzi", QStringLiteral("春装 \"新品\"")),
                               kJournalWaitMs);
      designer.kill();
    }
    Designer again(home.path());
    QVERIFY(again.started());
    // Past the live preview's pause, which must not take the notice away.
    QTest::qWait(1500);
    const QJsonObject state = again.state();
    const QJsonObject fields = state.value("fields").toObject();
    QCOMPARE(fields.value("edtreci").toString(), QStringLiteral("连衣裙,T恤"));
    QCOMPARE(fields.value("edtguanjianzi").toString(), QStringLiteral("春装 \"新品\""));
    QVERIFY(state.value("modified").toBool());
    QVERIFY(state.value("title").toString().startsWith(FromUtf8View(design::UntitledName)));
    QCOMPARE(state.value("notice").toString(), QStringLiteral("已恢复上次意外退出前的设计"));
    // The left journal was taken into the new window's own.
    QCOMPARE(Journals(home.path()).size(), 1);

    // Discarding the recovery goes back to the defaults and drops the journal.
    again.send({{"do", "discard"}});
    const QJsonObject discarded = again.state();
    QVERIFY(!discarded.value("modified").toBool());
    QVERIFY(discarded.value("notice").toString().isEmpty());
    QVERIFY(discarded.value("fields").toObject().value("edtguanjianzi").toString() != QStringLiteral("春装 \"新品\""));
    QTRY_VERIFY_WITH_TIMEOUT(Journals(home.path()).isEmpty(), kJournalWaitMs);
  }

  void fileBackedDesignComesBackAndItsFileIsUntouched() {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("店铺.sbdesign"));
    QByteArray saved;
    {
      Designer designer(home.path());
      QVERIFY(designer.started());
      designer.set("edtanniuwenzi", QStringLiteral("搜"));
      designer.send({{"do", "saveAs"}, {"path", path}});
      saved = FileBytes(path);
      QVERIFY(!saved.isEmpty());
      designer.set("edtanniuwenzi", QStringLiteral("搜本店"));
      QTRY_VERIFY_WITH_TIMEOUT(JournalHolds(home.path(), "edtanniuwenzi", QStringLiteral("搜本店")), kJournalWaitMs);
      designer.kill();
    }
    QCOMPARE(FileBytes(path), saved);
    Designer again(home.path());
    QVERIFY(again.started());
    const QJsonObject state = again.state();
    QCOMPARE(state.value("fields").toObject().value("edtanniuwenzi").toString(), QStringLiteral("搜本店"));
    QVERIFY(state.value("title").toString().startsWith(QStringLiteral("店铺.sbdesign")));
    QVERIFY(state.value("modified").toBool());
    QCOMPARE(FileBytes(path), saved);

    // Discarding goes back to the file as saved.
    again.send({{"do", "discard"}});
    QCOMPARE(again.field("edtanniuwenzi"), QStringLiteral("搜"));
    QVERIFY(!again.state().value("modified").toBool());
  }

  // A seller who types and is killed half a second later finds the text
  // again: the journal waits only a moment after the last change.
  void aKillSoonAfterTypingLosesNothing() {
    QTemporaryDir home;
    {
      Designer designer(home.path());
      QVERIFY(designer.started());
      designer.set("edtguanjianzi", QStringLiteral("summer"));
      QTest::qWait(500);
      designer.kill();
    }
    Designer again(home.path());
    QVERIFY(again.started());
    QCOMPARE(again.state().value("fields").toObject().value("edtguanjianzi").toString(), QStringLiteral("summer"));
  }

  // Killed while the journal of a large block is being written, at several
  // moments: the next start shows either the journal before it or the new
  // one, never a damaged one.
  void killDuringALargeWriteLeavesAWholeJournal_data() {
    QTest::addColumn<int>("afterMs");
    // Around the moment the journal starts writing, once the change rests.
    for (int ms : {-100, 0, 100, 250, 500}) {
      const int at = DesignJournal::IdleMsFor(16 * 1024 * 1024) + ms;
      QTest::addRow("%d ms after the change", at) << at;
    }
  }
  void killDuringALargeWriteLeavesAWholeJournal() {
    QFETCH(int, afterMs);
    constexpr int kBlock = 16 * 1024 * 1024;
    QTemporaryDir home;
    {
      Designer designer(home.path());
      QVERIFY(designer.started());
      designer.set("edtguanjianzi", QStringLiteral("before"));
      QTRY_VERIFY_WITH_TIMEOUT(JournalHolds(home.path(), "edtguanjianzi", QStringLiteral("before")), kJournalWaitMs);
      designer.send({{"do", "fill"}, {"field", "mmozidingyi"}, {"size", kBlock}});
      QTest::qWait(afterMs);
      designer.kill();
    }
    Designer again(home.path());
    QVERIFY(again.started());
    const QJsonObject state = again.state();
    QCOMPARE(state.value("problems").toArray().size(), 0);
    QCOMPARE(state.value("fields").toObject().value("edtguanjianzi").toString(), QStringLiteral("before"));
    // The block as the driver fills it: lines of 99 letters, CR LF between.
    const qsizetype filled = kBlock / 100 * 101;
    const qsizetype block = state.value("fields").toObject().value("mmozidingyi").toString().size();
    QVERIFY2(block == filled || block < 4096, qPrintable(QString::number(block)));
    QVERIFY(Journals(home.path(), "*.damaged-*").isEmpty());
  }

  // Each running window keeps its own journal; after both are killed, the
  // next window opens the most recent and the one after it the other.
  void twoWindowsKeepSeparateJournals() {
    QTemporaryDir home;
    {
      Designer first(home.path());
      Designer second(home.path());
      QVERIFY(first.started());
      QVERIFY(second.started());
      first.set("edtguanjianzi", QStringLiteral("first"));
      QTRY_VERIFY_WITH_TIMEOUT(JournalHolds(home.path(), "edtguanjianzi", QStringLiteral("first")), kJournalWaitMs);
      second.set("edtguanjianzi", QStringLiteral("second"));
      QTRY_VERIFY_WITH_TIMEOUT(JournalHolds(home.path(), "edtguanjianzi", QStringLiteral("second")), kJournalWaitMs);
      QCOMPARE(Journals(home.path()).size(), 2);
      // A running window's journal is not taken by a window that starts.
      {
        Designer third(home.path());
        QVERIFY(third.started());
        QVERIFY(third.state().value("notice").toString().isEmpty());
      }
      first.kill();
      second.kill();
    }
    Designer newest(home.path());
    QVERIFY(newest.started());
    QCOMPARE(newest.field("edtguanjianzi"), QStringLiteral("second"));
    Designer older(home.path());
    QVERIFY(older.started());
    QCOMPARE(older.field("edtguanjianzi"), QStringLiteral("first"));
  }

  void unreadableJournalIsSetAside() {
    QTemporaryDir home;
    {
      Designer designer(home.path());  // makes the folder, and leaves nothing
      QVERIFY(designer.started());
    }
    QVERIFY(!JournalFolder(home.path()).isEmpty());
    const QString damaged = JournalFolder(home.path()) + "/left.sbjournal";
    {
      QFile file(damaged);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("{\"journal\": 1, \"path\": \"\", \"modified\": tr");
    }
    Designer designer(home.path());
    QVERIFY(designer.started());
    const QJsonObject state = designer.state();
    const QJsonArray problems = state.value("problems").toArray();
    QCOMPARE(problems.size(), 1);
    QVERIFY(!QFile::exists(damaged));
    const QStringList aside = Journals(home.path(), "left.sbjournal.damaged-*");
    QCOMPARE(aside.size(), 1);
    QVERIFY2(problems[0].toString().contains(aside[0]), qPrintable(problems[0].toString()));
    QVERIFY(!state.value("modified").toBool());
  }
};

QTEST_GUILESS_MAIN(JournalRecoveryTest)
#include "journal_recovery_test.moc"
