#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "designer/session/design_files.h"
#include "designer/product_settings.h"

namespace {

// What the earlier version meant by QSettings(): no organisation, the
// program's file name.
const QString kEarlier = QStringLiteral("searchbox-designer");

// The earlier version's data folder: no organisation, the program's name.
QString EarlierKeptPath() {
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setApplicationName(kEarlier);
  const QString path = KeptDesignPath();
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
    QFile::remove(KeptDesignPath());
  }

  void settingsLiveUnderTheProductsName() {
    const QString file = QDir::fromNativeSeparators(QSettings().fileName());
    QVERIFY2(file.contains(QStringLiteral("Qorvex")) && file.contains(QStringLiteral("SearchBoxDesigner")),
             qPrintable(file));
    QVERIFY2(!file.contains(QStringLiteral("Unknown Organization")), qPrintable(file));
    QVERIFY2(KeptDesignPath().contains(QStringLiteral("Qorvex")), qPrintable(KeptDesignPath()));
  }

  void earlierSettingsAndKeptDesignAreCarriedOver() {
    {
      QSettings earlier(QString(), kEarlier);
      earlier.setValue(QStringLiteral("livePreview"), false);
      earlier.setValue(QStringLiteral("recentDesigns"), QStringList{QStringLiteral("/designs/a.sbd")});
    }
    WriteFile(EarlierKeptPath(), "kept design");
    QSettings().setValue(QStringLiteral("recentDesigns"), QStringList{QStringLiteral("/designs/new.sbd")});

    CarryOverEarlierSettings();

    QSettings current;
    QCOMPARE(current.value(QStringLiteral("livePreview"), true).toBool(), false);
    // What the product has already is not replaced.
    QCOMPARE(current.value(QStringLiteral("recentDesigns")).toStringList(),
             QStringList{QStringLiteral("/designs/new.sbd")});
    QFile kept(KeptDesignPath());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept design"));
    // The earlier ones stay as they were.
    QCOMPARE(QSettings(QString(), kEarlier).value(QStringLiteral("livePreview"), true).toBool(), false);
    QVERIFY(QFile::exists(EarlierKeptPath()));
  }

  void carriedOverOnlyOnce() {
    QSettings(QString(), kEarlier).setValue(QStringLiteral("livePreview"), false);
    WriteFile(EarlierKeptPath(), "kept design");
    CarryOverEarlierSettings();

    QSettings().setValue(QStringLiteral("livePreview"), true);
    QFile::remove(KeptDesignPath());
    CarryOverEarlierSettings();

    QCOMPARE(QSettings().value(QStringLiteral("livePreview")).toBool(), true);
    QVERIFY(!QFile::exists(KeptDesignPath()));
  }

  void nothingEarlierCarriesNothing() {
    CarryOverEarlierSettings();
    QVERIFY(!QSettings().contains(QStringLiteral("livePreview")));
    QVERIFY(!QFile::exists(KeptDesignPath()));
  }
};

QTEST_MAIN(ProductSettingsTest)
#include "product_settings_test.moc"
