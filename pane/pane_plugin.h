#ifndef PANE_PANE_PLUGIN_H_
#define PANE_PANE_PLUGIN_H_

#include <QObject>

#include "designer/pane_host/pane_module.h"

// PanePlugin
//
// The module's entry: loading it registers the pane's URL scheme, which the
// engine accepts only before it has started; the engine's start chooses how
// the views draw, before the engine reads it. Nothing
// of the engine runs before the module is loaded, and the designer calls
// PrepareEngineStart() before it loads the module.
class PanePlugin : public QObject, public PaneModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID SearchBoxPaneModule_iid)
  Q_INTERFACES(PaneModule)

 public:
  PanePlugin();
  void startEngine(PaneRendering rendering) override;
  PaneView *createView(QWidget *parent, const PaneSettings &settings) override;
};

#endif  // PANE_PANE_PLUGIN_H_
