// The designer itself started as from a terminal, its standard error read:
// on xcb on an X server of the test's own (with its window manager), where
// it is also used as a seller uses it, by the X server's own keys.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "private_display.h"
#include "real_input.h"

namespace {

const PrivateDisplay *display = nullptr;  // on xcb

// Whether a helper process of the web engine runs under `parent`: the
// engine has started.
bool EngineHelperRunsUnder(qint64 parent) {
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
    if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields[1].toLongLong() == parent &&
        command.readAll().contains("QtWebEngineProcess")) {
      return true;
    }
  }
  return false;
}

// Keys typed on the X server's keyboard, as a seller types them.
void Type(std::initializer_list<std::uint32_t> keys, int times = 1) {
  RealInput input(RealInput::Connection());
  for (int i = 0; i < times; ++i) {
    for (std::uint32_t key : keys) {
      input.key(key, true);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
      input.key(*key, false);
    }
    input.sync();
    QTest::qWait(30);
  }
}

constexpr std::uint32_t kTab = 0xff09, kSpace = 0x20, kReturn = 0xff0d, kQ = 'q';

// The designer started with `environment` added, in a home and a working
// folder of its own, until `use` has used it (the engine started and had a
// moment to report, then ended with SIGTERM unless `use` closed it): its
// standard error.
QString DesignerStandardError(const QStringList &environment,
                              const std::function<void(QProcess &, const QDir &)> &use = nullptr) {
  QTemporaryDir home;
  QTemporaryDir work;
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"SEARCHBOX_DEBUG", "QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"}) {
    variables.remove(QLatin1String(name));
  }
  for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    variables.insert(QLatin1String(name), home.path());
  }
  // A desktop session's own runtime folder, as a terminal in it has.
  QDir(home.path()).mkdir(QStringLiteral("runtime"));
  QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
  for (const QString &variable : environment) {
    variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  }
  QProcess designer;
  designer.setProcessEnvironment(variables);
  designer.setWorkingDirectory(work.path());
  designer.start(QStringLiteral(SEARCHBOX_DESIGNER_PATH), QStringList());
  if (!designer.waitForStarted()) {
    return QStringLiteral("did not start");
  }
  const bool engineStarted = QTest::qWaitFor([&] { return EngineHelperRunsUnder(designer.processId()); }, 60000);
  QTest::qWait(1500);
  if (use && engineStarted) {
    use(designer, QDir(work.path()));
  }
  if (designer.state() != QProcess::NotRunning) {
    designer.terminate();
    designer.waitForFinished();
  }
  const QString errors = QString::fromUtf8(designer.readAllStandardError());
  return engineStarted ? errors : QStringLiteral("the engine never started\n") + errors;
}

const QRegularExpression kChromiumLogLine(QStringLiteral(R"(^\[\d+:\d+:\d+/\d+\.\d+:[A-Z]+:)"),
                                          QRegularExpression::MultilineOption);

}  // namespace

// A normal start prints none of the web engine's reports, its warning that
// it has no OpenGL while the pane draws in software, or Chromium's log
// lines; with SEARCHBOX_DEBUG=1 the engine reports as it does by itself,
// and the start's steps show; the user's own logging rules are followed.
class QuietTerminalTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { display = UsePrivateDisplayIfXcb(); }

 private slots:
  void standardError_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString sandbox = QStringLiteral("Sandboxing disabled by user.");  // the test runs without it
    const QString report = QStringLiteral("Init Parameters");
    const QString steps = QStringLiteral("searchbox start:");
    const QString noOpenGL = QStringLiteral("No suitable graphics backend found");
    QTest::newRow("normal start") << QStringList() << QStringList()
                                  << QStringList{sandbox, QStringLiteral("qt.webenginecontext"), report, steps,
                                                 noOpenGL};
    QTest::newRow("SEARCHBOX_DEBUG=1") << QStringList{QStringLiteral("SEARCHBOX_DEBUG=1")}
                                       << QStringList{sandbox, report, steps, QStringLiteral("browser view made")}
                                       << QStringList();
    QTest::newRow("the user's logging rules")
        << QStringList{QStringLiteral("QT_LOGGING_RULES=qt.webenginecontext.info=true")} << QStringList{report}
        << QStringList{steps, noOpenGL};
  }
  void standardError() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    const QString errors = DesignerStandardError(environment);
    QVERIFY2(!errors.contains(QStringLiteral("the engine never started")), qPrintable(errors));
    for (const QString &line : shown) {
      QVERIFY2(errors.contains(line), qPrintable(line + QStringLiteral(" missing in:\n") + errors));
    }
    for (const QString &line : hidden) {
      QVERIFY2(!errors.contains(line), qPrintable(line + QStringLiteral(" shown in:\n") + errors));
    }
    if (environment.isEmpty()) {
      QVERIFY2(!kChromiumLogLine.match(errors).hasMatch(), qPrintable(errors));
      // Offscreen, Qt's platform says what it cannot do; a display says
      // nothing at all.
      if (display) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
      }
    }
  }

  // A start, a preview, a copy and a close, each by the keys a seller
  // presses, print nothing.
  void aSessionOfUsePrintsNothing() {
    if (!display) {
      QSKIP("needs an X server: the xvfb run");
    }
    bool previewed = false;
    bool copied = false;
    int exitCode = -1;
    const QString errors = DesignerStandardError({}, [&](QProcess &designer, const QDir &work) {
      QVERIFY(QTest::qWaitFor([&] { return display->framedWindowOf(designer.processId()).has_value(); }, 20000));
      QTest::qWait(500);
      // From the shop address the Tab key reaches 调试效果 in 19 presses,
      // then 提取代码 and 提取搜索框.
      Type({kTab}, 19);
      Type({kSpace});
      previewed = QTest::qWaitFor([&] { return work.exists(QStringLiteral("files.html")); }, 10000);
      Type({kTab}, 2);
      Type({kSpace});
      QTest::qWait(1000);
      copied = QGuiApplication::clipboard()->text().contains(QStringLiteral("<form"));
      Type({kReturn});  // the confirmation box
      QTest::qWait(500);
      Type({0xffe3, kQ});  // Ctrl+Q: 退出
      if (designer.waitForFinished(20000)) {
        exitCode = designer.exitCode();
      }
    });
    QVERIFY(previewed);
    QVERIFY(copied);
    QCOMPARE(exitCode, 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
  }
};

QTEST_MAIN(QuietTerminalTest)
#include "quiet_terminal_test.moc"
