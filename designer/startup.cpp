#include "designer/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

// Qt's own texts (the standard buttons, the colour dialog, the browser
// pane's menu) in the user's language, where Qt has a translation for it.
void InstallQtTranslations() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char *catalog : {"qtbase", "qtwebengine"}) {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QLatin1String(catalog), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

}  // namespace

void PrepareDesignerProcess() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

void SetUpDesignerApplication() {
  InitDesignerResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/searchbox-designer.png")));
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvex.SearchBoxDesigner"));
  InstallQtTranslations();
}
