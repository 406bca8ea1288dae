#ifndef DESIGNER_PRODUCT_SETTINGS_H_
#define DESIGNER_PRODUCT_SETTINGS_H_

#include <QString>

// UseProductNames()
//
// Gives the application the product's organisation and application name,
// under which QSettings() and the data folder (QStandardPaths'
// AppDataLocation, where KeptDesigns::Folder() lies) are found.
void UseProductNames();

// CarryOverEarlierSettings()
//
// Once, at the first start under the product's names: the settings that the
// earlier version wrote under no organisation and its program's file name
// `earlierApplication` (what QSettings() meant then), and the design it kept
// unsaved in its data folder, are carried over to where QSettings() and
// KeptDesigns now find them, without replacing anything already there: the
// design becomes a kept design of its own. The earlier ones stay as they
// were. A mark in the settings records that it
// was done, so that later starts carry nothing again, even after the user
// changed or cleared what was carried.
//
// Example: an earlier "livePreview" false, with nothing of the product's
// yet, is false under the product's names after the first start.
void CarryOverEarlierSettings(const QString &earlierApplication = QStringLiteral("searchbox-designer"));

#endif  // DESIGNER_PRODUCT_SETTINGS_H_
