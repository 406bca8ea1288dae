#ifndef DESIGNER_PANE_HOST_PANE_MODULE_LOADER_H_
#define DESIGNER_PANE_HOST_PANE_MODULE_LOADER_H_

#include <QString>
#include <QStringList>

#include <functional>

class PaneModule;

// PaneModuleCandidates()
//
// Where the browser pane's module is looked for, in order: the folder the
// install rules put it in, relative to the program's folder
// `applicationDirectory`, and that folder itself (where a Windows deployment
// keeps it beside the program). Only the folder given to UsePaneModuleFrom(),
// if there is one.
QStringList PaneModuleCandidates(const QString &applicationDirectory);

// UsePaneModuleFrom()
//
// Looks for the module in `directory` only: a build's tests and benchmarks
// use the module they built, or none.
void UsePaneModuleFrom(const QString &directory);

// PaneModuleFound()
//
// Whether one of the candidates exists, without loading it.
bool PaneModuleFound();

// LoadQtQuick(), StartLoadingPaneModule()
//
// The module's libraries loaded ahead of LoadPaneModule() without holding
// the GUI thread for long, in two steps after PrepareEngineStart(). The
// first loads Qt Quick on the calling thread, the GUI thread: loading it
// installs its accessibility in a list that the GUI thread reads unguarded.
// The second loads the module file, and with it the web engine's libraries
// (some tens of milliseconds), on a thread of its own, and calls `loaded` on
// the GUI thread once that is over; LoadPaneModule() then only takes the
// module's instance. Where Qt Quick does not load from Qt's library folder,
// or no module is found, nothing is loaded on another thread and `loaded`
// is called at once.
void LoadQtQuick();
void StartLoadingPaneModule(const std::function<void()> &loaded);

// LoadPaneModule()
//
// The module, loaded on first use (after PrepareEngineStart()) and kept for
// the process's life, or nullptr with `why` telling the user what went
// wrong. Waits for a load that StartLoadingPaneModule() began.
PaneModule *LoadPaneModule(QString *why);

#endif  // DESIGNER_PANE_HOST_PANE_MODULE_LOADER_H_
