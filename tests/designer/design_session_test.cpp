// The design's life over a bare form: plain widgets named as the window's
// fields, no window, no pane.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>

#include "design/design_file.h"
#include "designer/session/design_files.h"
#include "designer/session/design_history.h"
#include "designer/session/design_journal.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "designer/utf8_view.h"
#include "bare_session.h"
#include "window_fixture.h"

using Session = BareSession;

class DesignSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { TestSettings(); }

  void editsAreToldOnceAndTracked() {
    Session s;
    QSignalSpy edited(&s.session, &DesignSession::edited);
    s.form.type("edtanniuwenzi", QStringLiteral("GO"));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited[0][0].value<QVector<int>>(), QVector<int>{FieldControls::IndexOf("edtanniuwenzi")});
    QVERIFY(s.session.document().modified());
    QCOMPARE(s.session.design().edtanniuwenzi, std::string("GO"));

    // Both margins of one change, and its undo, each told once with both.
    const QVector<int> margins{FieldControls::IndexOf("edtyoubianju"), FieldControls::IndexOf("edtdingbianju")};
    s.session.change(QStringLiteral("移动搜索框"), {{margins[0], QStringLiteral("10")}, {margins[1], QStringLiteral("20")}});
    s.session.undo();
    QCOMPARE(edited.size(), 3);
    QCOMPARE(edited[1][0].value<QVector<int>>(), margins);
    QVector<int> undone = edited[2][0].value<QVector<int>>();
    std::sort(undone.begin(), undone.end());
    QCOMPARE(undone, margins);
    QCOMPARE(s.session.design().edtyoubianju, std::string("0"));
  }

  // Places of the custom code replaced in place: one step, told once, the
  // focus and the memo's selection left alone; undo gives back every byte.
  void aChangeInPlaceIsOneStepThatLeavesFocusAndSelection() {
    Session s;
    s.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.form));
    const int memo = FieldControls::IndexOf("mmozidingyi");
    const QString head = QStringLiteral("<p>中文😀</p>\r\n<map name=\"m\">\r\n  <area coords=\"");
    const QString tail = QStringLiteral("\" href=\"a\">\r\n</map>\r\n");
    s.form.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"))
        ->setPlainText(head + QStringLiteral("1,2,3,4") + tail);
    const std::string before = s.session.design().mmozidingyi;
    auto *memoEdit = s.form.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
    QTextCursor selection = memoEdit->textCursor();
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);  // "p>"
    memoEdit->setTextCursor(selection);
    s.form.edit("edtreci")->setFocus();
    QTRY_VERIFY(s.form.edit("edtreci")->hasFocus());
    const int steps = s.session.history()->stack()->count();
    QSignalSpy edited(&s.session, &DesignSession::edited);

    // The memo counts a line break as one character.
    const QString memoText = s.form.fields->text(memo);
    const int coords = static_cast<int>(memoText.indexOf(QStringLiteral("1,2,3,4")));
    const int end = static_cast<int>(memoText.indexOf(QStringLiteral("</map>")));
    s.session.changeInPlace(QStringLiteral("添加热区"), memo,
                            {{coords, 7, QStringLiteral("5,6,7,8")},
                             {end, 0, QStringLiteral("  <area coords=\"9,9,20,20\">\n")}});

    const QString after = head + QStringLiteral("5,6,7,8") + tail;
    const std::string expected =
        (after.left(after.indexOf(QStringLiteral("</map>"))) + QStringLiteral("  <area coords=\"9,9,20,20\">\r\n") +
         QStringLiteral("</map>\r\n"))
            .toStdString();
    QCOMPARE(s.session.design().mmozidingyi, expected);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited[0][0].value<QVector<int>>(), QVector<int>{memo});
    QCOMPARE(s.session.history()->stack()->count(), steps + 1);
    QCOMPARE(s.session.history()->stack()->undoText(), QStringLiteral("添加热区"));
    QVERIFY(s.form.edit("edtreci")->hasFocus());
    QCOMPARE(memoEdit->textCursor().selectedText(), QStringLiteral("p>"));

    s.session.undo();
    QCOMPARE(s.session.design().mmozidingyi, before);
    s.session.redo();
    QCOMPARE(s.session.design().mmozidingyi, expected);
  }

  void savesOpensAndReplaces() {
    Session s;
    TemporaryCurrentDirectory directory;
    QSignalSpy replaced(&s.session, &DesignSession::replaced);
    s.form.type("edtreci", QStringLiteral("连衣裙"));
    const QString first = directory.filePath(QStringLiteral("first.sbdesign"));
    s.session.save(first);
    QVERIFY(!s.session.document().modified());
    QCOMPARE(QString::fromStdString(s.session.document().displayName()), QStringLiteral("first.sbdesign"));
    markup::TSearchBoxSettings saved;
    saved.edtreci = "连衣裙";
    QCOMPARE(ReadDesignFile(first), saved);

    s.session.startNew();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced[0][0].toBool(), true);
    QCOMPARE(s.form.edit("edtreci")->text(), QStringLiteral("Lumaset|Trivane|Qorvex360"));
    QVERIFY(!s.session.document().hasFile());
    QVERIFY(!s.session.history()->stack()->canUndo());

    s.session.open(first);
    QCOMPARE(replaced.size(), 2);
    QCOMPARE(replaced[1][0].toBool(), false);
    QCOMPARE(s.form.edit("edtreci")->text(), QStringLiteral("连衣裙"));
    QVERIFY(!s.session.needsQuestion());
    s.form.type("edtreci", QStringLiteral("T恤"));
    QVERIFY(s.session.needsQuestion());

    // A file that cannot be read leaves every field as it was.
    QFile bad(directory.filePath(QStringLiteral("bad.sbdesign")));
    bad.open(QIODevice::WriteOnly);
    bad.write("{");
    bad.close();
    QVERIFY_THROWS_EXCEPTION(Problem, s.session.open(bad.fileName()));
    QCOMPARE(s.form.edit("edtreci")->text(), QStringLiteral("T恤"));
    QVERIFY(s.session.document().modified());
  }

  // Each act says once what changed: the name and state once per open,
  // save or replacement, the modified state once it turns; the offers apart,
  // and only once they were asked for.
  void eachActIsToldOnce() {
    Session s;
    TemporaryCurrentDirectory directory;
    QSignalSpy state(&s.session, &DesignSession::stateChanged);
    QSignalSpy offers(&s.session, &DesignSession::offersChanged);
    const QString path = directory.filePath(QStringLiteral("a.sbdesign"));
    s.session.save(path);
    QCOMPARE(state.size(), 1);
    s.session.startNew();
    QCOMPARE(state.size(), 2);
    s.session.open(path);
    QCOMPARE(state.size(), 3);
    s.form.type("edtreci", QStringLiteral("a"));
    s.form.type("edtreci", QStringLiteral("ab"));
    QCOMPARE(state.size(), 4);
    QTest::qWait(200);
    QVERIFY(offers.isEmpty());

    s.session.findOffers();
    QVERIFY(offers.wait());
    QCOMPARE(s.session.offers().size(), 1);
    state.clear();
    offers.clear();
    s.session.open(path);
    QCOMPARE(state.size(), 1);
    QVERIFY(offers.wait());
    QTest::qWait(200);
    QCOMPARE(offers.size(), 1);
  }

  // Brought back after a crash, then discarded: the design is tracked again
  // (modified, journaled, asked for at close), as after any replacement.
  void discardedRecoveryIsTrackedAgain() {
    Session s;
    design::Journal left;
    left.settings.edtanniuwenzi = "Find";
    LeaveJournal(s.journals(), QStringLiteral("crashed"), left);
    QSignalSpy recovery(&s.session, &DesignSession::recoveryChanged);
    s.startJournal();
    QVERIFY(s.problems.empty());
    QCOMPARE(s.form.edit("edtanniuwenzi")->text(), QStringLiteral("Find"));
    QVERIFY(s.session.recoveryOpen());
    QVERIFY(s.session.document().modified());
    // The left journal became this session's own, as it was.
    QCOMPARE(s.journalFiles().size(), 1);
    QVERIFY(!s.journalFiles().contains(QStringLiteral("crashed.sbjournal")));

    s.session.discardRecovery();
    QVERIFY(!s.session.recoveryOpen());
    QCOMPARE(recovery.size(), 2);
    QCOMPARE(recovery[1][0].toBool(), false);
    QCOMPARE(s.form.edit("edtanniuwenzi")->text(), QStringLiteral("Search"));
    QVERIFY(!s.session.document().modified());
    QTRY_VERIFY(s.journalFiles().isEmpty());

    s.form.type("edtanniuwenzi", QStringLiteral("GO"));
    QVERIFY(s.session.document().modified());
    QVERIFY(s.session.needsQuestion());
    QTRY_VERIFY_WITH_TIMEOUT(s.journalText().contains(QStringLiteral("\"GO\"")), 5000);
  }

  // The journal is there while the design differs from what is saved, and
  // goes once undo brings it back.
  void journalFollowsTheModifiedState() {
    Session s;
    s.startJournal();
    s.form.type("edtguanjianzi", QStringLiteral("kw"));
    QTRY_VERIFY_WITH_TIMEOUT(s.journalText().contains(QStringLiteral("\"kw\"")), 5000);
    s.session.undo();
    QVERIFY(!s.session.document().modified());
    QTRY_VERIFY_WITH_TIMEOUT(s.journalFiles().isEmpty(), 5000);
  }

  void damagedJournalIsSetAsideAndTold() {
    Session s;
    QDir().mkpath(s.journals());
    QFile damaged(QDir(s.journals()).filePath(QStringLiteral("damaged.sbjournal")));
    damaged.open(QIODevice::WriteOnly);
    damaged.write("{\"journal\": 1, \"modified\": ");
    damaged.close();
    s.startJournal();
    QCOMPARE(s.problems.size(), std::size_t(1));
    QVERIFY(s.problems[0].text().contains(QStringLiteral("已损坏")));
    QVERIFY(!QFile::exists(damaged.fileName()));
    QVERIFY(!s.session.recoveryOpen());
  }

  // A file where the journal's folder should be: said once, the work goes
  // on, and once the folder can be made the journal is written and the
  // trouble is over.
  void unwritableJournalIsToldOnceAndTriedAgain() {
    Session s;
    QFile blocker(s.journals());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy failed(&s.session, &DesignSession::journalFailed);
    QSignalSpy works(&s.session, &DesignSession::journalWorks);
    s.startJournal();
    s.form.type("edtguanjianzi", QStringLiteral("one"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
    QVERIFY(failed[0][0].toString().contains(QDir::toNativeSeparators(s.journals())));
    s.form.type("edtguanjianzi", QStringLiteral("two"));
    QTest::qWait(DesignJournal::IdleMs + 500);
    QCOMPARE(failed.size(), 1);
    QVERIFY(works.isEmpty());

    QVERIFY(QFile::remove(s.journals()));
    QTRY_COMPARE_WITH_TIMEOUT(works.size(), 1, DesignJournal::RetryMs + 3000);
    QVERIFY(s.journalText().contains(QStringLiteral("\"two\"")));
    QCOMPARE(failed.size(), 1);
  }
};

QTEST_MAIN(DesignSessionTest)
#include "design_session_test.moc"
