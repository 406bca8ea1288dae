/*
 * Writes kept designs, design files and the recent list through the designer's own classes and
 * settings, then reads the kept designs back to confirm them.
 */
#include "home_filler.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

#include "bench_support.h"
#include "designer/product_settings.h"
#include "designer/session/design_files.h"
#include "designer/session/kept_designs.h"

int RunHomeFiller(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  // Must come before the settings are used, as a default QSettings takes its location from the
  // application's names.
  UseProductNames();
  const int kept = std::atoi(Option(argc, argv, "--kept", "0"));
  const int recent = std::atoi(Option(argc, argv, "--recent", "0"));
  const KeptDesigns designs(KeptDesigns::Folder());
  for (int i = 0; i < kept; ++i) {
    markup::TSearchBoxSettings settings;
    settings.edtdizhi = "http://shop" + std::to_string(i) + ".taobao.com";
    designs.keep(settings);
  }
  const QDir folder(QDir::home().filePath(QStringLiteral("designs")));
  QDir().mkpath(folder.path());
  QStringList paths;
  for (int i = 0; i < recent; ++i) {
    // Prepending puts the last file written first: three files are listed as 2, 1, 0.
    paths.prepend(folder.filePath(QStringLiteral("店铺%1.sbdesign").arg(i)));
    WriteDesignFile(paths.first(), markup::TSearchBoxSettings());
  }
  QSettings().setValue(QStringLiteral("recentDesigns"), paths);
  QSettings().sync();
  // The count must match exactly, so the home must hold no kept designs beforehand.
  if (KeptDesigns(KeptDesigns::Folder()).list().size() != kept || QSettings().status() != QSettings::NoError) {
    Fail("the home was not filled");
  }
  return 0;
}
