#include "designer/product_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "designer/session/kept_designs.h"

namespace {

const QString kCarriedOverSetting = QStringLiteral("earlierSettingsCarriedOver");

// The data folder under the given names, as QStandardPaths finds it on this
// system.
QString DataFolderOf(const QString &organization, const QString &application) {
  const QString currentOrganization = QCoreApplication::organizationName();
  const QString currentApplication = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(organization);
  QCoreApplication::setApplicationName(application);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QCoreApplication::setOrganizationName(currentOrganization);
  QCoreApplication::setApplicationName(currentApplication);
  return folder;
}

}  // namespace

void UseProductNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("Qorvex"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("qorvex.github.io"));
  QCoreApplication::setApplicationName(QStringLiteral("SearchBoxDesigner"));
}

void CarryOverEarlierSettings(const QString &earlierApplication) {
  QSettings current;
  if (current.value(kCarriedOverSetting).toBool()) {
    return;
  }
  const QSettings earlier(QString(), earlierApplication);
  for (const QString &key : earlier.allKeys()) {
    if (!current.contains(key)) {
      current.setValue(key, earlier.value(key));
    }
  }
  const QString earlierKept = QDir(DataFolderOf(QString(), earlierApplication))
                                  .filePath(QFileInfo(KeptDesigns::SinglePlace()).fileName());
  if (QFile::exists(earlierKept)) {
    KeptDesigns(KeptDesigns::Folder()).takeOver(earlierKept, false);
  }
  current.setValue(kCarriedOverSetting, true);
}
