#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <memory>

#include "designer/opening/startup.h"
#include "designer/pane_host/browser_pane.h"
#include "loopback_server.h"
#include "private_display.h"
#include "readers.h"
#include "url_recorder.h"
#include "window_fixture.h"

namespace {

// The strips' texts, as the seller reads them.
const QString kScriptsHeld = QStringLiteral("代码里的脚本在预览中没有运行（店铺的自定义模块会去掉脚本）");
const QString kDialog = QStringLiteral("代码里的脚本弹出了提示：");
const QString kWindow = QStringLiteral("代码里的脚本要打开新窗口，已阻止：");
const QString kNavigation = QStringLiteral("代码要让预览跳到别的网页，已阻止：");
const QString kHung = QStringLiteral("预览页面没有响应：代码里的脚本可能陷入了死循环");
const QString kEnded = QStringLiteral("预览页面意外关闭了");

// The host the tests' engine takes for a web host without https: its name
// leads to the loopback server, whose port speaks plain http only
// (QTWEBENGINE_CHROMIUM_FLAGS in the test's environment maps it).
const QString kNoHttpsHost = QStringLiteral("nohttps.test");

// A mark that shows the block of the page is the pane's preview.
const QString kMark = QStringLiteral("<p id=\"mark\">预览标记</p>\n");

QByteArray PngBytes() {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The window under test with the preview's scripts on or off.
struct SafetyWindow : WindowFixture {
  enum class Scripts { Off, Run };
  explicit SafetyWindow(Scripts scripts, Live live = Live::Off)
      : WindowFixture(TestAddresses(), Show::Now, live) {
    if (scripts == Scripts::Run) {
      runScripts()->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(pane(), 20000);
  }

  QAction *runScripts() { return window.findChild<QAction *>(QStringLiteral("Nyunxingjiaoben")); }
  TBrowserPane *wb1() { return window.findChild<TBrowserPane *>(QStringLiteral("wb1")); }
  QStringList notes() { return wb1()->notice().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
  QString evaluate(const QString &script, int timeoutMs = 30000) {
    return EvaluateInPage(pane()->page(), script, timeoutMs);
  }
  // Whether the pane shows the preview with the mark, within 20 s. The page
  // is asked briefly each time, since one that has stopped answering shows
  // nothing; the first yes counts.
  bool showsPreview() {
    return WaitUntil([&] { return pane()->url() == previewUrl() && showsMark(); }, 20000);
  }
  bool showsSoon(const QString &text) {
    return WaitUntil([&] { return showsText(text); }, 20000);
  }
  // Whether `script` comes to give `value` within 20 s, asked as showsMark()
  // asks, the first yes counting: a page being replaced answers nothing.
  bool becomes(const QString &script, const QString &value) {
    return WaitUntil([&] { return evaluate(script, 2000) == value; }, 20000);
  }
  bool showsMark() {
    return evaluate(QStringLiteral("String(!!document.getElementById('mark'))"), 1000) == "true";
  }
  bool showsText(const QString &text) {
    return evaluate(QStringLiteral("String(document.body.innerText.indexOf('%1') >= 0)").arg(text), 1000) == "true";
  }

  // Shows `block` by 调试效果, once the pane shows it.
  void show(const QString &block) {
    set("mmozidingyi", block);
    preview();
    QVERIFY(showsPreview());
  }

  // A key goes to the window as the window system delivers it, through
  // any modal box, and is handled as it comes: nothing waits on the page.
  bool answersAKey() {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
      return false;
    }
    QLineEdit *keyword = field("edtguanjianzi");
    keyword->setFocus();
    if (!WaitUntil([&] { return keyword->hasFocus(); }, 5000)) {
      return false;
    }
    keyword->end(false);
    QTest::keyClick(window.windowHandle(), Qt::Key_Home);
    return keyword->cursorPosition() == 0;
  }

  // No dialog and no other window of the program's.
  bool aloneOnScreen() {
    if (QApplication::activeModalWidget()) {
      return false;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
      if (top != &window && top->isVisible() && !top->inherits("QMenu") && !top->inherits("QTipLabel")) {
        return false;
      }
    }
    return true;
  }
};

// The rows of a test that holds with the block's scripts off and on.
void BothModes() {
  QTest::addColumn<bool>("run");
  QTest::newRow("scripts off") << false;
  QTest::newRow("scripts on") << true;
}

}  // namespace

class PaneSafetyTest : public QObject {
  Q_OBJECT

 public:
  // On xcb, on an X server of its own, where a dialog or a window would be
  // a real one.
  static void initMain() {
    UsePrivateDisplayIfXcb();
    PrepareDesignerProcess();
  }

 private slots:
  void init() {
    httpBrowser = std::make_unique<UrlRecorder>(QStringLiteral("http"));
    httpsBrowser = std::make_unique<UrlRecorder>(QStringLiteral("https"));
  }
  void cleanup() {
    httpBrowser.reset();
    httpsBrowser.reset();
  }

  // What a block tries on its own, through the real pane: it shows, asks
  // nothing, opens nothing, stays the preview, and the strip says one thing.
  void aBlockTakesNothingOver_data() {
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("note");  // the one strip, from its beginning; none when empty
    QTest::addColumn<bool>("staysShown");

    const QString opens = QStringLiteral(
        "<script>for (var i = 0; i < 5; ++i) window.open('https://ads.example/' + i);</script>\n");
    QTest::newRow("window.open on load, scripts off") << false << opens << kScriptsHeld << true;
    QTest::newRow("window.open on load") << true << opens << kWindow + QStringLiteral("https://ads.example/0")
                                         << true;
    QTest::newRow("window.open in a loop")
        << true
        << QStringLiteral("<script>setInterval(function () { window.open('https://ads.example/loop'); }, 5);"
                          "</script>\n")
        << kWindow + QStringLiteral("https://ads.example/loop") << true;
    QTest::newRow("dialogs in a loop")
        << true
        << QStringLiteral("<script>for (var i = 0; i < 50; ++i) alert('满100减10\\n第二行');"
                          "document.getElementById('mark').dataset.answers = [confirm('确定？'),"
                          " prompt('名字', '某某')].join();"
                          "onbeforeunload = function () { return 'stay'; };</script>\n")
        << kDialog + QStringLiteral("满100减10") << true;
    QTest::newRow("location by a script")
        << true << QStringLiteral("<script>location.href = 'https://elsewhere.example/script';</script>\n")
        << kNavigation + QStringLiteral("https://elsewhere.example/script") << true;
    QTest::newRow("location by a timer")
        << true
        << QStringLiteral("<script>setTimeout(function () { location.replace('https://elsewhere.example/timer'); },"
                          " 200);</script>\n")
        << kNavigation + QStringLiteral("https://elsewhere.example/timer") << true;
    const QString refresh = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=https://elsewhere.example/m\">\n");
    QTest::newRow("meta refresh, scripts off") << false << refresh
                                               << kNavigation + QStringLiteral("https://elsewhere.example/m") << true;
    QTest::newRow("meta refresh") << true << refresh << kNavigation + QStringLiteral("https://elsewhere.example/m")
                                  << true;
    QTest::newRow("form sent by a script")
        << true
        << QStringLiteral("<form id=\"f\" action=\"https://elsewhere.example/form\" method=\"post\">"
                          "<input name=\"a\" value=\"1\"></form><script>document.getElementById('f').submit();"
                          "</script>\n")
        << kNavigation + QStringLiteral("https://elsewhere.example/form") << true;
    QTest::newRow("form into a new window sent by a script")
        << true
        << QStringLiteral("<form id=\"f\" action=\"https://elsewhere.example/new\" target=\"_blank\">"
                          "</form><script>document.getElementById('f').submit();</script>\n")
        << kWindow + QStringLiteral("https://elsewhere.example/new") << true;
    QTest::newRow("a busy loop") << true
                                 << QStringLiteral("<script>setTimeout(function () { for (;;) {} }, 1500);</script>\n")
                                 << kHung << false;
    QTest::newRow("javascript: address and handlers, scripts off")
        << false
        << QStringLiteral("<a href=\"java\tscript:alert(1)\">x</a><img src=\"nothing.png\" onerror=\"alert(2)\">\n")
        << kScriptsHeld << true;
  }
  void aBlockTakesNothingOver() {
    QFETCH(bool, run);
    QFETCH(QString, block);
    QFETCH(QString, note);
    QFETCH(bool, staysShown);
    SafetyWindow f(run ? SafetyWindow::Scripts::Run : SafetyWindow::Scripts::Off);
    QElapsedTimer sinceShown;
    f.show(kMark + block);
    sinceShown.start();
    QTRY_VERIFY_WITH_TIMEOUT(!f.notes().isEmpty(), 20000);
    if (note == kHung) {
      // Noticed within two seconds of the loop's start, at most 1.5 s after
      // the page was shown.
      QVERIFY2(sinceShown.elapsed() < 1500 + 2000, qPrintable(QString::number(sinceShown.elapsed())));
    }
    // What the page keeps trying meanwhile adds nothing.
    QTest::qWait(1000);
    QCOMPARE(f.notes().size(), 1);
    QVERIFY2(f.notes().first().startsWith(note), qPrintable(f.notes().first()));
    QVERIFY(f.aloneOnScreen());
    QVERIFY(f.answersAKey());
    QVERIFY(httpBrowser->opened.isEmpty());
    QVERIFY(httpsBrowser->opened.isEmpty());
    QCOMPARE(f.pane()->url(), f.previewUrl());
    if (staysShown) {
      QVERIFY(f.showsMark());
    }
    if (QString(QTest::currentDataTag()) == QLatin1String("dialogs in a loop")) {
      // confirm() answers no, prompt() nothing.
      QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('mark').dataset.answers")),
               QStringLiteral("false,"));
    }
  }

  // The page process ended by something else than the pane: said, and the
  // next change shows the page in a fresh one.
  void anEndedPageProcessStartsAgain_data() { BothModes(); }
  void anEndedPageProcessStartsAgain() {
    QFETCH(bool, run);
    SafetyWindow f(run ? SafetyWindow::Scripts::Run : SafetyWindow::Scripts::Off);
    f.show(kMark);
    const qint64 pid = f.pane()->page()->renderProcessPid();
    QVERIFY(pid > 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(f.notes().size(), 1, 20000);
    QVERIFY(f.notes().first().startsWith(kEnded));
    QVERIFY(f.aloneOnScreen());
    QVERIFY(f.answersAKey());
    QCOMPARE(f.pane()->url(), f.previewUrl());
    f.show(kMark + QStringLiteral("<p>又一次</p>"));
    QVERIFY(f.pane()->page()->renderProcessPid() != pid);
    QVERIFY(f.showsSoon(QStringLiteral("又一次")));
    QTRY_VERIFY_WITH_TIMEOUT(f.notes().isEmpty(), 20000);
  }

  // After a page stopped answering, removing its loop from the custom code
  // shows the block within three seconds, whether the change came before
  // or after the pane noticed, and whether the loop ran once the page was
  // parsed or held its parsing up. The page that hung is not loaded again
  // by itself, and the custom code keeps the keyboard throughout.
  void aBusyPageGivesWayToTheNextChange_data() {
    QTest::addColumn<QString>("loop");
    QTest::addColumn<bool>("noticedFirst");
    const QString later = QStringLiteral("<script>setTimeout(function () { for (;;) {} }, 500);</script>");
    QTest::newRow("after the notice") << later << true;
    QTest::newRow("before the notice") << later << false;
    QTest::newRow("while parsed") << QStringLiteral("<script>for (;;) {}</script><p>之后</p>") << true;
  }
  void aBusyPageGivesWayToTheNextChange() {
    QFETCH(QString, loop);
    QFETCH(bool, noticedFirst);
    SafetyWindow f(SafetyWindow::Scripts::Run, WindowFixture::Live::On);
    auto *memo = f.window.findChild<QWidget *>(QStringLiteral("mmozidingyi"));
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    f.set("mmozidingyi", kMark + loop);
    if (noticedFirst) {
      QTRY_VERIFY_WITH_TIMEOUT(f.notes().contains(kHung), 20000);
      // Told once, and it stays while the page is not shown again.
      QTest::qWait(3000);
      QCOMPARE(f.notes().count(kHung), 1);
      QVERIFY2(memo->hasFocus(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    } else {
      QVERIFY(f.showsPreview());
      // Busy by now, and not noticed yet.
      QTest::qWait(800);
      QVERIFY(!f.notes().contains(kHung));
    }
    QElapsedTimer sinceChange;
    sinceChange.start();
    f.set("mmozidingyi", kMark + QStringLiteral("<p>没有循环了</p>"));
    QVERIFY(f.showsSoon(QStringLiteral("没有循环了")));
    QVERIFY2(sinceChange.elapsed() < 3000, qPrintable(QString::number(sinceChange.elapsed())));
    QVERIFY2(memo->hasFocus(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QVERIFY(f.answersAKey());
    QVERIFY(f.aloneOnScreen());
  }

  // The preview page counts as the shop's https page: an http image or
  // background whose host has no https is fetched over https and shows
  // broken, a frame or a plugin over http is not fetched at all; an image
  // from this machine shows as before.
  void thePreviewIsASecurePage_data() { BothModes(); }
  void thePreviewIsASecurePage() {
    QFETCH(bool, run);
    LoopbackHttpServer server(PngBytes(), "image/png");
    const QString host = server.url(QString()).replace(QStringLiteral("127.0.0.1"), kNoHttpsHost);
    SafetyWindow f(run ? SafetyWindow::Scripts::Run : SafetyWindow::Scripts::Off);
    f.show(kMark + QStringLiteral("<img id=\"insecure\" src=\"%1/insecure.png\">"
                                  "<img id=\"here\" src=\"%2\">"
                                  "<div style=\"width:10px;height:10px;background:url(%1/background.png)\"></div>"
                                  "<iframe src=\"%1/frame.html\"></iframe><object data=\"%1/plugin.swf\"></object>\n")
                       .arg(host, server.url(QStringLiteral("/here.png"))));
    const QString state = QStringLiteral(
        "[document.getElementById('insecure').complete, document.getElementById('insecure').naturalWidth,"
        " document.getElementById('here').complete, document.getElementById('here').naturalWidth].join()");
    QVERIFY(f.becomes(state, QStringLiteral("true,0,true,8")));
    QTest::qWait(500);
    QCOMPARE(server.requests(), QStringList{QStringLiteral("/here.png")});
    QVERIFY(f.notes().isEmpty());
    QVERIFY(f.aloneOnScreen());
  }

  // Images that never come hold nothing up: the preview shows at once, a
  // change to the search box is made in place and a change to the custom
  // code replaces the loading page.
  void deadImagesHoldNothingUp_data() { BothModes(); }
  void deadImagesHoldNothingUp() {
    QFETCH(bool, run);
    const std::unique_ptr<LoopbackHttpServer> silent = LoopbackHttpServer::Silent();
    QString images;
    for (int i = 0; i < 500; ++i) {
      images += QStringLiteral("<img src=\"%1\" width=\"10\" height=\"10\">").arg(silent->url(QStringLiteral("/i/%1.png").arg(i)));
    }
    SafetyWindow f(run ? SafetyWindow::Scripts::Run : SafetyWindow::Scripts::Off, WindowFixture::Live::On);
    f.set("mmozidingyi", kMark + images);
    QVERIFY(f.showsPreview());
    QTRY_VERIFY_WITH_TIMEOUT(!silent->requests().isEmpty(), 20000);
    f.evaluate(QStringLiteral("window.sameDocument = true; ''"));

    f.set("edtguanjianzi", QStringLiteral("不用等图片"));
    QVERIFY(WaitUntil(
        [&] {
          return f.evaluate(QStringLiteral("document.querySelector('input.keyword').getAttribute('value')"), 1000) ==
                 QStringLiteral("不用等图片");
        },
        20000));
    QCOMPARE(f.evaluate(QStringLiteral("String(window.sameDocument)")), QStringLiteral("true"));

    f.set("mmozidingyi", kMark + QStringLiteral("<p>新的一块</p>") + images);
    QVERIFY(f.showsSoon(QStringLiteral("新的一块")));
    QVERIFY(f.notes().isEmpty());
    QVERIFY(f.answersAKey());
    QVERIFY(f.aloneOnScreen());
    QCOMPARE(f.pane()->url(), f.previewUrl());
  }

  // By default a script of the block does nothing, while the pane's own
  // scripts work (the box can be dragged, its world answers); the strip's
  // action turns 预览时运行脚本 on, an undo step that the design file keeps.
  void scriptsRunOnlyWhenTheDesignSaysSo() {
    SafetyWindow f(SafetyWindow::Scripts::Off);
    const QString recolour = QStringLiteral(
        "<div id=\"block\" style=\"width:100px;height:20px;background:rgb(255, 255, 255)\"></div>"
        "<script>document.getElementById('block').style.background = 'rgb(255, 0, 0)';</script>\n");
    const QString colour = QStringLiteral("getComputedStyle(document.getElementById('block')).backgroundColor");
    f.show(kMark + recolour);
    QTRY_COMPARE_WITH_TIMEOUT(f.notes(), QStringList{kScriptsHeld}, 20000);
    QCOMPARE(f.evaluate(colour), QStringLiteral("rgb(255, 255, 255)"));
    QVERIFY(WaitUntil(
        [&] {
          return EvaluateInPaneWorld(f.pane()->page(),
                                     QStringLiteral("String(typeof searchBoxPane === 'object' && !!searchBoxDrag.ready)"),
                                     2000) == QStringLiteral("true");
        },
        20000));
    // Work the pane's world puts off comes, although the page fires no
    // timers while its scripts are off.
    EvaluateInPaneWorld(f.pane()->page(), QStringLiteral("self.putOff = 0; searchBoxLater(function () { "
                                                         "self.putOff = 1; }, 100); ''"));
    QVERIFY(WaitUntil(
        [&] { return EvaluateInPaneWorld(f.pane()->page(), QStringLiteral("String(self.putOff)"), 2000) == "1"; },
        5000));
    QVERIFY(!f.runScripts()->isChecked());

    // The strip's action.
    QLabel *strip = nullptr;
    for (QLabel *label : f.wb1()->findChildren<QLabel *>(QStringLiteral("wb1Notice"))) {
      if (label->text().contains(QStringLiteral("运行脚本"))) {
        strip = label;
      }
    }
    QVERIFY(strip);
    emit strip->linkActivated(QStringLiteral("#"));
    QVERIFY(f.runScripts()->isChecked());
    QVERIFY(f.becomes(colour, QStringLiteral("rgb(255, 0, 0)")));
    QVERIFY(f.notes().isEmpty());
    QVERIFY(f.window.isWindowModified());

    // An undo step of its own, and the held scripts are not told twice.
    f.window.findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
    QVERIFY(!f.runScripts()->isChecked());
    QVERIFY(f.becomes(colour, QStringLiteral("rgb(255, 255, 255)")));
    QTest::qWait(500);
    QVERIFY(f.notes().isEmpty());
    f.window.findChild<QAction *>(QStringLiteral("Nzhongzuo"))->trigger();
    QVERIFY(f.runScripts()->isChecked());
    QVERIFY(f.becomes(colour, QStringLiteral("rgb(255, 0, 0)")));

    // Saved with the design, and opened again with it.
    const QString path = f.directory.filePath(QStringLiteral("scripts.sbdesign"));
    f.fileDialogs.saveAnswers << path;
    f.window.findChild<QAction *>(QStringLiteral("Nlingcun"))->trigger();
    QVERIFY(FileBytes(path).contains("\"Nyunxingjiaoben\": true"));
    f.window.findChild<QAction *>(QStringLiteral("Nxinjian"))->trigger();
    QVERIFY(!f.runScripts()->isChecked());
    f.preview();
    QVERIFY(f.becomes(QStringLiteral("String(!document.getElementById('block'))"), QStringLiteral("true")));
    f.window.openDesignFile(path);
    QVERIFY(f.runScripts()->isChecked());
    f.preview();
    QVERIFY(f.becomes(colour, QStringLiteral("rgb(255, 0, 0)")));
    // What is written and copied is as typed, scripts and all.
    QVERIFY(FileBytes(f.previewPath()).contains("<script>document.getElementById('block')"));
  }

 private:
  std::unique_ptr<UrlRecorder> httpBrowser;
  std::unique_ptr<UrlRecorder> httpsBrowser;
};

QTEST_MAIN(PaneSafetyTest)
#include "pane_safety_test.moc"
