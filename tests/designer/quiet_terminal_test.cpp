#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

// Standard error of the designer started with `environment` added, once the
// engine has started and had a moment to report, in a home of its own.
QString DesignerStandardError(const QStringList &environment) {
  QTemporaryDir home;
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"SEARCHBOX_DEBUG", "QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"}) {
    variables.remove(QLatin1String(name));
  }
  for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    variables.insert(QLatin1String(name), home.path());
  }
  for (const QString &variable : environment) {
    variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  }
  QProcess designer;
  designer.setProcessEnvironment(variables);
  designer.start(QStringLiteral(SEARCHBOX_DESIGNER_PATH), QStringList());
  if (!designer.waitForStarted()) {
    return QStringLiteral("did not start");
  }
  const bool engineStarted = QTest::qWaitFor([&] { return EngineHelperRunsUnder(designer.processId()); }, 60000);
  QTest::qWait(1500);
  designer.terminate();
  designer.waitForFinished();
  const QString errors = QString::fromUtf8(designer.readAllStandardError());
  return engineStarted ? errors : QStringLiteral("the engine never started\n") + errors;
}

const QRegularExpression kChromiumLogLine(QStringLiteral(R"(^\[\d+:\d+:\d+/\d+\.\d+:[A-Z]+:)"),
                                          QRegularExpression::MultilineOption);

}  // namespace

// A normal start prints none of the web engine's reports or Chromium's log
// lines; with SEARCHBOX_DEBUG=1 the engine reports as it does by itself, and
// the start's steps show; the user's own logging rules are followed.
class QuietTerminalTest : public QObject {
  Q_OBJECT

 private slots:
  void standardError_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString sandbox = QStringLiteral("Sandboxing disabled by user.");  // the test runs without it
    const QString report = QStringLiteral("Init Parameters");
    const QString steps = QStringLiteral("searchbox start:");
    QTest::newRow("normal start") << QStringList() << QStringList()
                                  << QStringList{sandbox, QStringLiteral("qt.webenginecontext"), report, steps};
    QTest::newRow("SEARCHBOX_DEBUG=1") << QStringList{QStringLiteral("SEARCHBOX_DEBUG=1")}
                                       << QStringList{sandbox, report, steps, QStringLiteral("browser view made")}
                                       << QStringList();
    QTest::newRow("the user's logging rules")
        << QStringList{QStringLiteral("QT_LOGGING_RULES=qt.webenginecontext.info=true")} << QStringList{report}
        << QStringList{steps};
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
    }
  }
};

QTEST_GUILESS_MAIN(QuietTerminalTest)
#include "quiet_terminal_test.moc"
