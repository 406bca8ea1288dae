#include "designer/opening/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QTranslator>

#include <atomic>

#include "designer/product_settings.h"
#include "designer/opening/startup_trace.h"

QT_BEGIN_NAMESPACE
// Exported by Qt GUI for the web engine, which declares it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

static void InitDesignerResources() { Q_INIT_RESOURCE(designer); }

namespace {

// Qt's own texts of `catalog` in the user's language, where Qt has a
// translation for it.
void InstallQtTranslation(const char *catalog) {
  auto *translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(), QLatin1String(catalog), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// The warning the web engine's surface factory gives in this process when
// the global share context has no OpenGL behind it, as the pane drawing in
// software makes it on purpose: the engine then composites in software, as
// asked. Only this message, only then, and not with SEARCHBOX_DEBUG=1.
constexpr char kNoOpenGLWarning[] = "No suitable graphics backend found\n";
std::atomic<bool> engineWithoutOpenGL{false};
QtMessageHandler passOn = nullptr;

void DropTheEnginesOpenGLWarning(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type == QtWarningMsg && engineWithoutOpenGL && message == QLatin1String(kNoOpenGLWarning) &&
      qstrcmp(context.category, "default") == 0) {
    return;
  }
  passOn(type, context, message);
}

// Chromium logs only fatal errors; the engine reads these flags when it
// starts, and passes them on to its helper processes.
void QuietEngineLog() {
  if (!DebugOutputWanted() && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
  }
}

// The global share context, made as the engine makes it when it is loaded
// before the application object; one made already (where the engine's
// libraries loaded with the program) is kept. Unless `create`, it is set
// without being made: the engine, as it loads, takes a process without a
// global share context for one that loaded it too late to share and warns,
// though drawing in software it uses none.
bool SetShareContext(bool create) {
  if (const QOpenGLContext *existing = QOpenGLContext::globalShareContext()) {
    return existing->isValid();
  }
  auto *shared = new QOpenGLContext;
  shared->setFormat(QSurfaceFormat::defaultFormat());
  const bool created = create && shared->create();
  // Qt's OpenGL contexts share with the global share context when one
  // exists, the window's compositing too; Qt::AA_ShareOpenGLContexts only
  // asks QGuiApplication to make it, and must be set before the application
  // object.
  qt_gl_set_global_share_context(shared);
  qAddPostRoutine([] {
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    delete context;
  });
  return created;
}

}  // namespace

void PrepareDesignerProcess() {
  // The engine's start-up report ("Sandboxing disabled by user.", its GL and
  // parameter dump) is informational; rules in QT_LOGGING_RULES take
  // precedence over these anyway.
  if (!DebugOutputWanted() && !qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\nqt.webenginecontext.info=false"));
  }
  if (!DebugOutputWanted() && !passOn) {
    passOn = qInstallMessageHandler(DropTheEnginesOpenGLWarning);
  }
}

void SetUpDesignerApplication() {
  InitDesignerResources();
  // With its size given, the icon is read when a window system first asks
  // for it, not here.
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/searchbox-designer.png"), QSize(128, 128));
  QApplication::setWindowIcon(icon);
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qorvex.SearchBoxDesigner"));
  UseProductNames();
  InstallQtTranslation("qtbase");
}

PaneRendering ChosenPaneRendering() {
  static const PaneRendering rendering =
      qEnvironmentVariable("SEARCHBOX_PANE_RENDERING").compare(QLatin1String("opengl"), Qt::CaseInsensitive) == 0
          ? PaneRendering::OpenGL
          : PaneRendering::Software;
  return rendering;
}

bool PrepareEngineStart() {
  static const bool works = [] {
    TraceStartup("preparing the engine's start");
    const bool created = SetShareContext(ChosenPaneRendering() == PaneRendering::OpenGL);
    engineWithoutOpenGL = !created;
    QuietEngineLog();
    InstallQtTranslation("qtwebengine");
    TraceStartup("engine's start prepared");
    return created;
  }();
  return works;
}
