#include "designer/pane_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <algorithm>

#include "designer/pane_location.h"
#include "designer/pane_module.h"
#include "designer/startup.h"

namespace {

QString &OnlyDirectory() {
  static QString directory;
  return directory;
}

}  // namespace

QStringList PaneModuleCandidates(const QString &applicationDirectory) {
  const QString name = QString::fromUtf8(pane_location::FileName);
  if (!OnlyDirectory().isEmpty()) {
    return {QDir(OnlyDirectory()).filePath(name)};
  }
  const QDir program(applicationDirectory);
  const QDir installed(program.filePath(QString::fromUtf8(pane_location::RelativeDirectory)));
  QStringList candidates = {QDir::cleanPath(installed.filePath(name)), program.filePath(name)};
  candidates.removeDuplicates();
  return candidates;
}

void UsePaneModuleFrom(const QString &directory) { OnlyDirectory() = directory; }

bool PaneModuleFound() {
  const QStringList candidates = PaneModuleCandidates(QCoreApplication::applicationDirPath());
  return std::any_of(candidates.begin(), candidates.end(),
                     [](const QString &candidate) { return QFileInfo::exists(candidate); });
}

PaneModule *LoadPaneModule(QString *why) {
  static QPluginLoader *loader = nullptr;
  static PaneModule *module = nullptr;
  static QString failure;
  if (module || !failure.isEmpty()) {
    *why = failure;
    return module;
  }
  const QStringList candidates = PaneModuleCandidates(QCoreApplication::applicationDirPath());
  for (const QString &candidate : candidates) {
    if (!QFileInfo::exists(candidate)) {
      continue;
    }
    PrepareEngineStart();
    loader = new QPluginLoader(candidate, QCoreApplication::instance());
    module = qobject_cast<PaneModule *>(loader->instance());
    if (module) {
      return module;
    }
    failure = QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(candidate), loader->errorString());
    *why = failure;
    return nullptr;
  }
  failure = QStringLiteral("找不到 %1").arg(QDir::toNativeSeparators(candidates.first()));
  *why = failure;
  return nullptr;
}
