// Designs never saved, each kept of its own until the seller lets it go,
// over bare forms: each session stands for a window, several at once for
// windows open together.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

#include "bare_session.h"
#include "design/design_file.h"
#include "designer/session/design_files.h"
#include "designer/session/kept_designs.h"
#include "readers.h"

namespace {

using Kind = DesignSession::Offer::Kind;

// The custom code that tells a design apart, as its first words.
void Code(BareSession &s, const QString &words) {
  s.form.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"))->setPlainText(QStringLiteral("<p>%1</p>").arg(words));
}

// What tells the unsaved offers apart, in the order offered.
QStringList Details(const QList<DesignSession::Offer> &offers) {
  QStringList details;
  for (const DesignSession::Offer &offer : offers) {
    if (offer.kind != Kind::Recent) {
      details << offer.detail;
    }
  }
  return details;
}

// The detail of a design of the default shop with these first words.
QString Told(const QString &words) {
  return QString::fromStdString(std::string(markup::DefaultShopAddress).substr(7)) + QStringLiteral(" · ") + words;
}

QList<KeptDesigns::Entry> Kept() { return KeptDesigns(KeptDesigns::Folder()).list(); }

// A session that made a design with these words and closed it.
void MakeAndClose(const QString &words) {
  BareSession s;
  Code(s, words);
  s.session.close();
  // Kept designs are told apart by their times, to the millisecond.
  QTest::qWait(20);
}

}  // namespace

class KeptDesignsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { TestSettings(); }

  void twoDesignsClosedOneAfterTheOtherAreBothOffered() {
    MakeAndClose(QStringLiteral("春季"));
    MakeAndClose(QStringLiteral("夏季"));
    BareSession third;
    const QList<DesignSession::Offer> offers = third.foundOffers();
    QCOMPARE(Details(offers), QStringList({Told(QStringLiteral("夏季")), Told(QStringLiteral("春季"))}));
    for (const DesignSession::Offer &offer : offers) {
      QCOMPARE(offer.kind, Kind::Kept);
      QCOMPARE(offer.name, QStringLiteral("未保存的设计（%1）").arg(offer.time.toString(QStringLiteral("MM-dd hh:mm"))));
    }
    // Each opens with its own content.
    third.session.openKept(offers[1].path);
    QCOMPARE(third.session.design().mmozidingyi, std::string("<p>春季</p>"));
    QVERIFY(!third.session.document().modified());
    QVERIFY(!third.session.needsQuestion());
  }

  // Starting anew, opening a file, another window closing: none touches a
  // kept design.
  void aKeptDesignIsLeftAloneByEverythingElse() {
    MakeAndClose(QStringLiteral("春季"));
    const QString kept = Kept().first().path;
    const QByteArray bytes = FileBytes(kept);
    BareSession other;
    Code(other, QStringLiteral("夏季"));
    other.session.startNew();
    Code(other, QStringLiteral("秋季"));
    TemporaryCurrentDirectory directory;
    const QString file = directory.filePath(QStringLiteral("a.sbdesign"));
    other.session.save(file);
    other.session.open(file);
    {
      BareSession meanwhile;
      Code(meanwhile, QStringLiteral("冬季"));
      meanwhile.session.close();
      QTest::qWait(20);
    }
    other.session.startNew();
    Code(other, QStringLiteral("新的"));
    other.session.close();
    QCOMPARE(FileBytes(kept), bytes);
    QCOMPARE(Kept().size(), 3);
    BareSession next;
    QCOMPARE(Details(next.foundOffers()),
             QStringList({Told(QStringLiteral("新的")), Told(QStringLiteral("冬季")), Told(QStringLiteral("春季"))}));
  }

  void twoWindowsClosingBothKeepTheirs() {
    BareSession first;
    BareSession second;
    Code(first, QStringLiteral("一"));
    Code(second, QStringLiteral("二"));
    first.session.close();
    QTest::qWait(20);
    second.session.close();
    BareSession next;
    QCOMPARE(Details(next.foundOffers()), QStringList({Told(QStringLiteral("二")), Told(QStringLiteral("一"))}));
  }

  // Open in one window, a kept design is offered in no other, cannot be
  // opened or discarded there, and neither window's close loses it.
  void aKeptDesignOpenInOneWindowIsHeldByIt() {
    MakeAndClose(QStringLiteral("春季"));
    const QString kept = Kept().first().path;
    BareSession holder;
    BareSession other;
    holder.session.openKept(kept);
    QCOMPARE(holder.session.keptName(), QFileInfo(kept).fileName());
    QVERIFY(holder.foundOffers().isEmpty());
    QVERIFY(other.foundOffers().isEmpty());
    QVERIFY_THROWS_EXCEPTION(Problem, other.session.openKept(kept));
    QVERIFY_THROWS_EXCEPTION(Problem, other.session.discard({Kind::Kept, QString(), QString(), kept, QDateTime()}));
    other.session.close();
    QCOMPARE(Kept().size(), 0);  // held: not listed, but there
    QVERIFY(QFile::exists(kept));

    // Closed unchanged, it stays as it was kept; changed, it is kept so.
    const QByteArray bytes = FileBytes(kept);
    holder.session.close();
    QCOMPARE(FileBytes(kept), bytes);
    BareSession again;
    again.session.openKept(kept);
    Code(again, QStringLiteral("春季新品"));
    QVERIFY(again.session.document().modified());
    again.session.close();
    QCOMPARE(Kept().size(), 1);
    QCOMPARE(ReadDesignFile(kept).mmozidingyi, std::string("<p>春季新品</p>"));
    // Once closed, it is offered again.
    BareSession next;
    QCOMPARE(Details(next.foundOffers()), QStringList{Told(QStringLiteral("春季新品"))});
  }

  void discardRemovesOnlyThatOne() {
    for (const QString &words : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}) {
      MakeAndClose(words);
    }
    BareSession s;
    const QList<DesignSession::Offer> offers = s.foundOffers();
    QCOMPARE(offers.size(), 3);
    s.session.discard(offers[1]);
    QCOMPARE(Details(s.foundOffers()), QStringList({Told(QStringLiteral("三")), Told(QStringLiteral("一"))}));
    QVERIFY(!QFile::exists(offers[1].path));
    QVERIFY(!QFile::exists(offers[1].path + QStringLiteral(".lock")));
  }

  // Discarding all goes on past one another window has open, and says so.
  void discardingAllLeavesOnlyWhatAnotherWindowHolds() {
    for (const QString &words : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}) {
      MakeAndClose(words);
    }
    BareSession s;
    const QList<DesignSession::Offer> offers = s.foundOffers();
    BareSession holder;
    holder.session.openKept(offers[1].path);
    QVERIFY_THROWS_EXCEPTION(Problem, s.session.discard(offers));
    QVERIFY(!QFile::exists(offers[0].path));
    QVERIFY(QFile::exists(offers[1].path));
    QVERIFY(!QFile::exists(offers[2].path));
  }

  void savingAKeptDesignEndsItsKeeping() {
    MakeAndClose(QStringLiteral("春季"));
    BareSession s;
    const DesignSession::Offer offer = s.foundOffers().first();
    s.session.openKept(offer.path);
    TemporaryCurrentDirectory directory;
    const QString file = directory.filePath(QStringLiteral("春季.sbdesign"));
    s.session.save(file);
    QVERIFY(!QFile::exists(offer.path));
    QVERIFY(s.session.keptName().isEmpty());
    s.session.close();
    QVERIFY(Kept().isEmpty());
    QCOMPARE(ReadDesignFile(file).mmozidingyi, std::string("<p>春季</p>"));
  }

  // The crashes' designs among the kept ones, by time, named for what
  // they are; the most recent crash's opens at once.
  void aCrashsDesignAndKeptOnesAreOfferedTogether() {
    BareSession s;
    design::Journal left;
    MakeAndClose(QStringLiteral("一"));
    left.settings.mmozidingyi = "<p>崩溃</p>";
    LeaveJournal(s.journals(), QStringLiteral("older"), left);
    QTest::qWait(20);
    MakeAndClose(QStringLiteral("二"));
    left.settings.mmozidingyi = "<p>最近的崩溃</p>";
    LeaveJournal(s.journals(), QStringLiteral("newer"), left);
    TemporaryCurrentDirectory directory;
    BareSession recent;
    recent.session.save(directory.filePath(QStringLiteral("recent.sbdesign")));

    s.startJournal();
    QCOMPARE(s.session.design().mmozidingyi, std::string("<p>最近的崩溃</p>"));
    const QList<DesignSession::Offer> offers = s.foundOffers();
    QCOMPARE(Details(offers), QStringList({Told(QStringLiteral("二")), Told(QStringLiteral("崩溃")),
                                           Told(QStringLiteral("一"))}));
    QCOMPARE(offers[1].kind, Kind::Left);
    QVERIFY(offers[1].name.startsWith(QStringLiteral("意外退出前的设计（")));
    QCOMPARE(offers.size(), 4);
    QCOMPARE(offers.last().kind, Kind::Recent);
    QCOMPARE(offers.last().name, QStringLiteral("recent.sbdesign"));
  }

  // The one design an earlier version kept is one of the kept designs from
  // the first start on, with its time.
  void theSinglePlaceIsTakenOver() {
    markup::TSearchBoxSettings earlier;
    earlier.mmozidingyi = "<img src=\"images/slice_01.jpg\">";
    QDir().mkpath(QFileInfo(KeptDesigns::SinglePlace()).absolutePath());
    WriteDesignFile(KeptDesigns::SinglePlace(), earlier);
    const QDateTime written = QFileInfo(KeptDesigns::SinglePlace()).lastModified();
    BareSession s;
    const QList<DesignSession::Offer> offers = s.foundOffers();
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].kind, Kind::Kept);
    QCOMPARE(offers[0].detail, Told(QStringLiteral("slice_01.jpg")));
    QCOMPARE(offers[0].time, written);
    QVERIFY(!QFile::exists(KeptDesigns::SinglePlace()));
    s.session.openKept(offers[0].path);
    QCOMPARE(s.session.design(), earlier);
  }

  // A window that continued a kept design names it in its journal. Left
  // by a crash, that journal is offered and the kept design not beside it;
  // recovered, the design goes on as that kept design.
  void aCrashWhileContinuingAKeptDesignLeavesItOnce() {
    MakeAndClose(QStringLiteral("春季"));
    const QString kept = Kept().first().path;
    const QString name = QFileInfo(kept).fileName();
    {
      BareSession continuing;
      continuing.startJournal();
      continuing.session.openKept(kept);
      Code(continuing, QStringLiteral("春季改"));
      QTRY_VERIFY_WITH_TIMEOUT(continuing.journalText().contains(QStringLiteral("\"kept\": \"%1\"").arg(name)), 5000);
    }
    BareSession next;
    next.startJournal();
    design::Journal left;
    left.settings.mmozidingyi = "<p>春季改</p>";
    left.kept = name.toStdString();
    LeaveJournal(next.journals(), QStringLiteral("crashed"), left);
    const QList<DesignSession::Offer> offers = next.foundOffers();
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].kind, Kind::Left);
    QVERIFY(next.session.recover(offers[0].path));
    QCOMPARE(next.session.keptName(), name);
    next.session.close();
    QCOMPARE(Kept().size(), 1);
    QCOMPARE(ReadDesignFile(kept).mmozidingyi, std::string("<p>春季改</p>"));
  }

  // A journal naming a kept design that is not one of its files continues
  // nothing.
  void aJournalNamingNoKeptDesignContinuesNothing() {
    MakeAndClose(QStringLiteral("春季"));
    for (const char *name : {"../unsaved.sbdesign", "missing.sbdesign", "/etc/passwd"}) {
      BareSession s;
      design::Journal left;
      left.kept = name;
      LeaveJournal(s.journals(), QStringLiteral("crashed"), left);
      s.startJournal();
      QVERIFY(s.session.recoveryOpen());
      QVERIFY2(s.session.keptName().isEmpty(), name);
    }
  }

  // A kept design that cannot be read is still offered, and can be
  // discarded.
  void anUnreadableKeptDesignIsOfferedAndCanGo() {
    QDir().mkpath(KeptDesigns::Folder());
    const QString damaged = QDir(KeptDesigns::Folder()).filePath(QStringLiteral("damaged.sbdesign"));
    {
      QFile file(damaged);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("{\"edtdizhi\": ");
    }
    BareSession s;
    const QList<DesignSession::Offer> offers = s.foundOffers();
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].detail, QStringLiteral("（无法读取）"));
    QVERIFY_THROWS_EXCEPTION(Problem, s.session.openKept(damaged));
    QVERIFY(!s.session.document().modified());
    s.session.discard(offers[0]);
    QVERIFY(!QFile::exists(damaged));
  }
};

QTEST_MAIN(KeptDesignsTest)
#include "kept_designs_test.moc"
