#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "designer/session/kept_designs.h"
#include "designer/product_settings.h"

namespace {

// What the earlier version meant by QSettings(): no organisation, the
// program's file name.
const QString kEarlier = QStringLiteral("searchbox-designer");

// The earlier version's data folder: no organisation, the program's name.
QString EarlierKeptPath() {
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setApplicationName(kEarlier);
  const QString path = KeptDesigns::SinglePlace();
  UseProductNames();
  return path;
}

void WriteFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

// Settings and the kept design under the product's own names; what the
// earlier version left is carried over once.
class ProductSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QString(), kEarlier).clear();
    QFile::remove(EarlierKeptPath());
    UseProductNames();
    QSettings().clear();
    QDir(KeptDesigns::Folder()).removeRecursively();
  }

  void settingsLiveUnderTheProductsName() {
    const QString file = QDir::fromNativeSeparators(QSettings().fileName());
    QVERIFY2(file.contains(QStringLiteral("Qorvex")) && file.contains(QStringLiteral("SearchBoxDesigner")),
             qPrintable(file));
    QVERIFY2(!file.contains(QStringLiteral("Unknown Organization")), qPrintable(file));
    QVERIFY2(KeptDesigns::Folder().contains(QStringLiteral("Qorvex")), qPrintable(KeptDesigns::Folder()));
  }

  void earlierSettingsAndKeptDesignAreCarriedOver() {
    {
      QSettings earlier(QString(), kEarlier);
      earlier.setValue(QStringLiteral("livePreview"), false);
      earlier.setValue(QStringLiteral("recentDesigns"), QStringList{QStringLiteral("/designs/a.sbd")});
    }
    WriteFile(EarlierKeptPath(), "kept design");
    const QDateTime written = QFileInfo(EarlierKeptPath()).lastModified().addSecs(-3600);
    {
      QFile earlierKept(EarlierKeptPath());
      QVERIFY(earlierKept.open(QIODevice::ReadWrite));
      QVERIFY(earlierKept.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QSettings().setValue(QStringLiteral("recentDesigns"), QStringList{QStringLiteral("/designs/new.sbd")});
    const KeptDesigns kept(KeptDesigns::Folder());
    const QString keptAlready = kept.keep(markup::TSearchBoxSettings());

    CarryOverEarlierSettings();

    QSettings current;
    QCOMPARE(current.value(QStringLiteral("livePreview"), true).toBool(), false);
    // What the product has already is not replaced.
    QCOMPARE(current.value(QStringLiteral("recentDesigns")).toStringList(),
             QStringList{QStringLiteral("/designs/new.sbd")});
    // The earlier kept design is one of the kept designs, with its time,
    // beside the one kept already.
    const QList<KeptDesigns::Entry> entries = kept.list();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].path, keptAlready);
    QFile carried(entries[1].path);
    QVERIFY(carried.open(QIODevice::ReadOnly));
    QCOMPARE(carried.readAll(), QByteArray("kept design"));
    QCOMPARE(entries[1].time, written);
    // The earlier ones stay as they were.
    QCOMPARE(QSettings(QString(), kEarlier).value(QStringLiteral("livePreview"), true).toBool(), false);
    QVERIFY(QFile::exists(EarlierKeptPath()));
  }

  void carriedOverOnlyOnce() {
    QSettings(QString(), kEarlier).setValue(QStringLiteral("livePreview"), false);
    WriteFile(EarlierKeptPath(), "kept design");
    CarryOverEarlierSettings();

    QSettings().setValue(QStringLiteral("livePreview"), true);
    QDir(KeptDesigns::Folder()).removeRecursively();
    CarryOverEarlierSettings();

    QCOMPARE(QSettings().value(QStringLiteral("livePreview")).toBool(), true);
    QVERIFY(KeptDesigns(KeptDesigns::Folder()).list().isEmpty());
  }

  void nothingEarlierCarriesNothing() {
    CarryOverEarlierSettings();
    QVERIFY(!QSettings().contains(QStringLiteral("livePreview")));
    QVERIFY(KeptDesigns(KeptDesigns::Folder()).list().isEmpty());
  }
};

QTEST_MAIN(ProductSettingsTest)
#include "product_settings_test.moc"
