// The designer as a new user starts it, on a real X server with a window
// manager and a task bar: the program itself in a fresh home, started twice.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "private_display.h"

namespace {

QString Describe(const QRect &rect) {
  return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The designer on `display`, its user folders in `home`.
class Designer {
 public:
  Designer(const PrivateDisplay &display, const QString &home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "XDG_RUNTIME_DIR"}) {
      environment.remove(QLatin1String(name));
    }
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display.name());
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(SEARCHBOX_DESIGNER_PATH), QStringList());
  }
  ~Designer() {
    process.kill();
    process.waitForFinished();
  }
  qint64 pid() const { return process.processId(); }
  bool finished(int ms) { return process.waitForFinished(ms); }

 private:
  QProcess process;
};

}  // namespace

class WindowOpeningTest : public QObject {
  Q_OBJECT

 private slots:
  // At the first start, with no frame remembered, and at the second, the
  // whole frame lies inside the work area, and stays where it was framed.
  void titleBarOnScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("taskBar");
    QTest::addColumn<int>("dpi");
    QTest::newRow("1366 x 768, task bar 40") << QSize(1366, 768) << 40 << 96;
    QTest::newRow("1024 x 768, task bar 40") << QSize(1024, 768) << 40 << 96;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << 0 << 96;
    // 150 % as a desktop's scaling setting gives it, in Xft.dpi.
    QTest::newRow("1920 x 1080 at 150 %, task bar 40") << QSize(1920, 1080) << 40 << 144;
  }
  void titleBarOnScreen() {
    QFETCH(QSize, screen);
    QFETCH(int, taskBar);
    QFETCH(int, dpi);
    PrivateDisplay display({screen, taskBar, dpi});
    QVERIFY2(display.started(), qPrintable(display.error()));
    const QRect area = display.workArea();
    QCOMPARE(area, QRect(0, 0, screen.width(), screen.height() - taskBar));
    QTemporaryDir home;
    for (const char *start : {"first start", "second start"}) {
      Designer designer(display, home.path());
      std::optional<PrivateDisplay::Framed> framed;
      QTRY_VERIFY2_WITH_TIMEOUT((framed = display.framedWindowOf(designer.pid())).has_value(), start, 30000);
      QVERIFY2(framed->titleBar > 0, start);
      QVERIFY2(area.contains(framed->frame),
               qPrintable(QStringLiteral("%1: frame %2 in %3").arg(start, Describe(framed->frame), Describe(area))));
      // Past the engine's arrival and the start page: not moved since.
      QTest::qWait(2000);
      const std::optional<PrivateDisplay::Framed> later = display.framedWindowOf(designer.pid());
      QVERIFY2(later, start);
      QCOMPARE(later->frame, framed->frame);
      display.closeWindowsOf(designer.pid());
      QVERIFY2(designer.finished(30000), start);
    }
  }

  // A second window started while the first runs opens off it, cascaded by
  // a title bar, on screen; once the first has closed, a third opens where
  // the first did.
  void aSecondWindowOpensOffTheFirst() {
    PrivateDisplay display({QSize(1600, 1200), 40, 96});
    QVERIFY2(display.started(), qPrintable(display.error()));
    const QRect area = display.workArea();
    QTemporaryDir home;
    std::optional<PrivateDisplay::Framed> first, second, third;
    auto firstWindow = std::make_unique<Designer>(display, home.path());
    QTRY_VERIFY_WITH_TIMEOUT((first = display.framedWindowOf(firstWindow->pid())).has_value(), 30000);
    {
      Designer other(display, home.path());
      QTRY_VERIFY_WITH_TIMEOUT((second = display.framedWindowOf(other.pid())).has_value(), 30000);
      QVERIFY2(area.contains(second->frame), qPrintable(Describe(second->frame)));
      QCOMPARE(second->frame.size(), first->frame.size());
      QCOMPARE(second->frame.topLeft(), first->frame.topLeft() + QPoint(first->titleBar, first->titleBar));
      display.closeWindowsOf(other.pid());
      QVERIFY(other.finished(30000));
    }
    display.closeWindowsOf(firstWindow->pid());
    QVERIFY(firstWindow->finished(30000));
    firstWindow.reset();
    Designer again(display, home.path());
    QTRY_VERIFY_WITH_TIMEOUT((third = display.framedWindowOf(again.pid())).has_value(), 30000);
    QCOMPARE(third->frame, first->frame);
  }
};

QTEST_GUILESS_MAIN(WindowOpeningTest)
#include "window_opening_test.moc"
