#include "designer/pane_host/pane_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMetaObject>
#include <QPluginLoader>
#include <QThread>

#include <algorithm>

#include "designer/pane_host/pane_location.h"
#include "designer/pane_host/pane_module.h"
#include "designer/opening/startup.h"
#include "designer/opening/startup_trace.h"

namespace {

QString &OnlyDirectory() {
  static QString directory;
  return directory;
}

// The module file that exists, or the first candidate when none does.
QString ModuleFile(bool *found) {
  const QStringList candidates = PaneModuleCandidates(QCoreApplication::applicationDirPath());
  const auto existing = std::find_if(candidates.begin(), candidates.end(),
                                     [](const QString &candidate) { return QFileInfo::exists(candidate); });
  *found = existing != candidates.end();
  return *found ? *existing : candidates.first();
}

struct Loading {
  QPluginLoader *loader = nullptr;  // the module file's, for the process's life
  QThread *worker = nullptr;        // loading the module file, while it runs
  bool quickLoaded = false;
  PaneModule *module = nullptr;
  QString failure;
};

Loading &State() {
  static Loading state;
  return state;
}

QPluginLoader *Loader(const QString &file) {
  if (!State().loader) {
    State().loader = new QPluginLoader(file, QCoreApplication::instance());
  }
  return State().loader;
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
  bool found = false;
  ModuleFile(&found);
  return found;
}

void LoadQtQuick() {
  if (State().quickLoaded) {
    return;
  }
  TraceStartup("loading Qt Quick");
  // Kept loaded: the module links it.
  QLibrary quick(QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).filePath(QStringLiteral("Qt6Quick")), 6);
  State().quickLoaded = quick.load();
  TraceStartup("Qt Quick loaded");
}

void StartLoadingPaneModule(const std::function<void()> &loaded) {
  bool found = false;
  const QString file = ModuleFile(&found);
  if (!State().quickLoaded || !found || State().loader) {
    loaded();
    return;
  }
  QPluginLoader *loader = Loader(file);
  TraceStartup("loading the pane's module on a worker thread");
  // The loader is only read by the worker until it has finished, and only
  // used by the GUI thread after that. What the libraries do as they load
  // (resource and type registration, the engine's check of the share
  // context) is safe on any thread; Qt Quick, which is not, is loaded.
  State().worker = QThread::create([loader] { loader->load(); });
  QObject::connect(State().worker, &QThread::finished, QCoreApplication::instance(), [loaded] {
    if (State().worker) {
      State().worker->deleteLater();
      State().worker = nullptr;
    }
    TraceStartup("pane's module file loaded");
    loaded();
  }, Qt::QueuedConnection);
  State().worker->start();
}

PaneModule *LoadPaneModule(QString *why) {
  Loading &state = State();
  if (state.module || !state.failure.isEmpty()) {
    *why = state.failure;
    return state.module;
  }
  bool found = false;
  const QString file = ModuleFile(&found);
  if (!found) {
    state.failure = QStringLiteral("找不到 %1").arg(QDir::toNativeSeparators(file));
    *why = state.failure;
    return nullptr;
  }
  PrepareEngineStart();
  if (state.worker) {
    state.worker->wait();
  }
  QPluginLoader *loader = Loader(file);
  state.module = qobject_cast<PaneModule *>(loader->instance());
  if (!state.module) {
    state.failure = QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(file), loader->errorString());
  }
  *why = state.failure;
  return state.module;
}
