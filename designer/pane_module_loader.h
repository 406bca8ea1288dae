#ifndef DESIGNER_PANE_MODULE_LOADER_H_
#define DESIGNER_PANE_MODULE_LOADER_H_

#include <QString>
#include <QStringList>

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

// LoadPaneModule()
//
// The module, loaded on first use (after PrepareEngineStart()) and kept for
// the process's life, or nullptr with `why` telling the user what went
// wrong.
PaneModule *LoadPaneModule(QString *why);

#endif  // DESIGNER_PANE_MODULE_LOADER_H_
