#include "pane_plugin.h"

#include "preview_scheme.h"
#include "web_pane_view.h"

PanePlugin::PanePlugin() { RegisterPreviewScheme(); }

PaneView *PanePlugin::createView(QWidget *parent, const PaneSettings &settings) {
  return new WebPaneView(parent, settings);
}
