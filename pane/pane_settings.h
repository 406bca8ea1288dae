#ifndef PANE_PANE_SETTINGS_H_
#define PANE_PANE_SETTINGS_H_

#include <QWebEngineSettings>

// ConfigurePaneSettings()
//
// The pane's browser settings: a page may show remote images but read no
// local file, runs no scripts of its own (the pane's own, in a world apart,
// run all the same), hands no address to another program and shows no error
// page of the engine's, and a page without a charset of its own is read as
// UTF-8. Inline, so that a benchmark's bare view can take the same settings.
inline void ConfigurePaneSettings(QWebEngineSettings *settings) {
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
}

#endif  // PANE_PANE_SETTINGS_H_
