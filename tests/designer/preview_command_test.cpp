#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "answers.h"
#include "designer/Unitsousuokuang.h"
#include "designer/opening/startup.h"
#include "file_size_limit.h"
#include "loopback_server.h"
#include "markup/commands.h"
#include "markup/read_integer.h"
#include "markup/search_box.h"
#include "portable/system_error_text.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// The file a preview of `settings` must leave, built by the markup library.
QByteArray ExpectedPreviewFile(const markup::TSearchBoxSettings &settings) {
  return Bytes(markup::FinishPreview(markup::StartPreview(settings),
                                     TestPreviewBackground.toStdString()));
}

// The preview command behaves the same whether the live preview is on.
WindowFixture::Live Mode() {
  QFETCH_GLOBAL(bool, live);
  return live ? WindowFixture::Live::On : WindowFixture::Live::Off;
}

QString ErrorFor(const std::string &badText) {
  return QString::fromStdString(markup::InvalidIntegerMessage(badText)) + QLatin1Char('.');
}

}  // namespace

class PreviewCommandTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase_data() {
    QTest::addColumn<bool>("live");
    QTest::newRow("live preview off") << false;
    QTest::newRow("live preview on") << true;
  }

  void defaultPreviewWritesThePageAndShowsIt() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    f.preview();
    QVERIFY(f.boxes.errors.isEmpty());
    const markup::TSearchBoxSettings defaults;
    const QByteArray bytes = FileBytes(f.previewPath());
    QCOMPARE(bytes, ExpectedPreviewFile(defaults));
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(f.held(), markup::BuildSearchBoxCode(defaults));

    QWebEngineView *pane = f.pane();
    QVERIFY(pane);
    QCOMPARE(pane->settings()->defaultTextEncoding(), QStringLiteral("UTF-8"));
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), f.previewUrl(), 20000);
    // The hot-word label is Chinese: it reads right only when the page is
    // taken as UTF-8.
    const QString firstHotWord = QString::fromStdString(markup::SplitHotWords(defaults.edtreci).front());
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(pane->page()).contains(QStringLiteral("热搜：") ),
                             20000);
    QVERIFY(PagePlainText(pane->page()).contains(firstHotWord));
  }

  void previewLoadsRemoteImagesButNoLocalFiles() {
    LoopbackHttpServer server("");
    TemporaryCurrentDirectory other;
    QFile secret(other.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();

    DesignerAddresses addresses;
    addresses.previewBackground = server.url(QStringLiteral("/background.png"));
    WindowFixture f(addresses, WindowFixture::Show::Now, Mode());
    // A script of the page's own tries: the pane runs it only when asked to.
    f.window.findChild<QAction *>(QStringLiteral("Nyunxingjiaoben"))->trigger();
    f.set("mmozidingyi", QStringLiteral("<img src=\"%1\"/>\n<script>fetch(\"%2\").then("
                                      "r => r.text()).then(t => document.title = \"read \" + t,"
                                      " () => document.title = \"refused\");</script>\n")
                           .arg(server.url(QStringLiteral("/custom.jpg")),
                                QUrl::fromLocalFile(secret.fileName()).toString()));
    f.preview();
    QVERIFY(f.boxes.errors.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(server.requests().contains(QStringLiteral("/custom.jpg")), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(f.pane()->title(), QStringLiteral("refused"), 20000);
    // The preview background is the bundled one, whatever its address.
    QVERIFY(!server.requests().contains(QStringLiteral("/background.png")));
  }

  void numberFieldFailureChangesNothing_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::newRow("right margin") << QStringList{"edtyoubianju"} << QStringList{"abc"} << ErrorFor("abc");
    QTest::newRow("first of two in reading order")
        << QStringList{"edtdingbianju", "edtanniukuan"} << QStringList{"9px", "7 "} << ErrorFor("7 ");
    QTest::newRow("empty border width") << QStringList{"cbbxiankuan"} << QStringList{""} << ErrorFor("");
  }
  void numberFieldFailureChangesNothing() {
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    f.preview();
    QTRY_COMPARE_WITH_TIMEOUT(f.pane()->url(), f.previewUrl(), 20000);
    const QByteArray fileBefore = FileBytes(f.previewPath());
    const std::string heldBefore = f.held();

    f.set("edtdizhi", QStringLiteral("https://qorvex360.taobao.com"));
    f.set("mmozidingyi", QStringLiteral("<p>changed</p>"));
    for (int i = 0; i < fields.size(); ++i) {
      f.set(qPrintable(fields[i]), texts[i]);
    }
    f.preview();

    QCOMPARE(f.boxes.errors.size(), 1);
    QCOMPARE(f.boxes.errors[0].text, message);
    QCOMPARE(f.boxes.errors[0].caption, QStringLiteral("温馨提示"));
    QCOMPARE(f.boxes.errors[0].owner, &f.window);
    QCOMPARE(f.field("edtdizhi")->text(), QStringLiteral("https://qorvex360.taobao.com"));
    QCOMPARE(f.held(), heldBefore);
    QCOMPARE(FileBytes(f.previewPath()), fileBefore);
    QCOMPARE(f.pane()->url(), f.previewUrl());
  }

  void heightFailureKeepsTheNewSearchBoxOnly() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    f.set("edtdizhi", QStringLiteral("https://qorvex360.taobao.com/https"));
    f.set("edtgaodu", QStringLiteral("abc"));
    f.preview();

    QCOMPARE(f.boxes.errors.size(), 1);
    QCOMPARE(f.boxes.errors[0].text, ErrorFor("abc"));
    markup::TSearchBoxSettings expected;
    expected.edtdizhi = markup::NormalizeShopAddress("https://qorvex360.taobao.com/https").address;
    expected.edtgaodu = "abc";
    QCOMPARE(f.field("edtdizhi")->text(), QString::fromStdString(expected.edtdizhi));
    QCOMPARE(f.held(), markup::BuildSearchBoxCode(expected));
    QVERIFY(!QFile::exists(f.previewPath()));
    // The live preview shows the address change at once; the failing
    // command shows nothing of its own either way.
    const auto shown = [&] { return Mode() == WindowFixture::Live::On ? f.previewUrl() : DesignerAddresses().noticePage; };
    QTRY_COMPARE_WITH_TIMEOUT(f.pane() ? f.pane()->url() : QUrl(), shown(), 20000);
    QTest::qWait(200);
    QCOMPARE(f.pane()->url(), shown());
  }

  void addressIsWrittenBackBeforeBuilding_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("scheme and path") << "https://shop.example.com/https-page";
    QTest::newRow("upper case stays") << "HTTPS://shop.example.com";
    QTest::newRow("no https") << "http://shop.example.com";
  }
  void addressIsWrittenBackBeforeBuilding() {
    QFETCH(QString, address);
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    f.set("edtdizhi", address);
    f.preview();
    QVERIFY(f.boxes.errors.isEmpty());
    markup::TSearchBoxSettings expected;
    expected.edtdizhi = markup::NormalizeShopAddress(address.toStdString()).address;
    QCOMPARE(f.field("edtdizhi")->text(), QString::fromStdString(expected.edtdizhi));
    QCOMPARE(f.held(), markup::BuildSearchBoxCode(expected));
    QCOMPARE(FileBytes(f.previewPath()), ExpectedPreviewFile(expected));
  }

  void secondPreviewReplacesTheWholeFile() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    const QString longCode = QStringLiteral("<p>%1</p>\n<p>中文</p>\r\n").arg(QString(5000, QLatin1Char('x')));
    f.set("mmozidingyi", longCode);
    f.set("cbbxiankuan", QStringLiteral("2"));
    f.preview();
    markup::TSearchBoxSettings first;
    first.mmozidingyi = QString(longCode).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    first.cbbxiankuan = "2";
    QCOMPARE(FileBytes(f.previewPath()), ExpectedPreviewFile(first));

    f.set("mmozidingyi", QStringLiteral("<img src=\"a.jpg\"/>"));
    f.set("cbbxiankuan", QStringLiteral("0"));
    f.preview();
    markup::TSearchBoxSettings second;
    second.mmozidingyi = "<img src=\"a.jpg\"/>";
    QCOMPARE(FileBytes(f.previewPath()), ExpectedPreviewFile(second));
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void unwritablePlaceReportsTheFullPath_data() {
    QTest::addColumn<QString>("directory");
    QTest::newRow("files.html is a directory") << QString();
    QTest::newRow("system directory") << QStringLiteral("/sys");
  }
  void unwritablePlaceReportsTheFullPath() {
    QFETCH(QString, directory);
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    if (directory.isEmpty()) {
      QVERIFY(QDir().mkdir(QStringLiteral("files.html")));
      directory = f.directory.path();
    }
    const QString path = directory + QStringLiteral("/files.html");
    // The system's own answer to the same request is the expected reason.
    const int probe = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (probe >= 0) {
      ::close(probe);
      QSKIP("this directory is writable here");
    }
    const QString reason = QString::fromStdString(portable::SystemErrorText(errno));
    QVERIFY(QDir::setCurrent(directory));
    f.preview();
    QDir::setCurrent(f.directory.path());

    QCOMPARE(f.boxes.errors.size(), 1);
    QCOMPARE(f.boxes.errors[0].text, QStringLiteral("Cannot create file \"%1\". %2.").arg(path, reason));
    QCOMPARE(f.held(), markup::BuildSearchBoxCode(markup::TSearchBoxSettings()));
    QTRY_COMPARE_WITH_TIMEOUT(f.pane() ? f.pane()->url() : QUrl(),
                              DesignerAddresses().noticePage, 20000);
    f.window.close();
    QVERIFY(QFileInfo(path).exists() || directory == QLatin1String("/sys"));
  }

  void shortWriteReportsStreamWriteError() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    QVERIFY(WithFileSizeLimit(100, [&] { f.preview(); }));

    QCOMPARE(f.boxes.errors.size(), 1);
    QCOMPARE(f.boxes.errors[0].text, QStringLiteral("Stream write error."));
    const QByteArray whole = ExpectedPreviewFile(markup::TSearchBoxSettings());
    QCOMPARE(FileBytes(f.previewPath()), whole.left(100));
    QTRY_COMPARE_WITH_TIMEOUT(f.pane() ? f.pane()->url() : QUrl(),
                              DesignerAddresses().noticePage, 20000);
    // The incomplete file is this run's, so closing removes it.
    f.window.close();
    QVERIFY(!QFile::exists(f.previewPath()));
  }

  void closeDeletesOnlyAFileThisRunWrote_data() {
    QTest::addColumn<bool>("existedBefore");
    QTest::addColumn<bool>("previewed");
    QTest::addColumn<bool>("remains");
    QTest::newRow("user's file, no preview") << true << false << true;
    QTest::newRow("user's file replaced by a preview") << true << true << false;
    QTest::newRow("preview's own file") << false << true << false;
    QTest::newRow("nothing") << false << false << false;
  }
  void closeDeletesOnlyAFileThisRunWrote() {
    QFETCH(bool, existedBefore);
    QFETCH(bool, previewed);
    QFETCH(bool, remains);
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    const QString path = f.previewPath();
    if (existedBefore) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("the user's own page");
    }
    if (previewed) {
      f.preview();
      QVERIFY(FileBytes(path) != "the user's own page");
    }
    QVERIFY(f.window.close());
    QVERIFY(f.boxes.errors.isEmpty() && f.boxes.confirmations.isEmpty());
    QVERIFY(!f.window.findChild<TTextHolder *>());
    QCOMPARE(QFile::exists(path), remains);
    if (remains) {
      QCOMPARE(FileBytes(path), QByteArray("the user's own page"));
    }
  }

  void realErrorBoxIsAnsweredWithOk() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Now, Mode());
    f.useRealBoxes();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString caption = f.window.windowTitle();
    f.set("edtgaodu", QStringLiteral("abc"));

    const AnsweredBox box = AnswerMessageBox([&] { f.preview(); });
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QStringLiteral("温馨提示"));
    QCOMPARE(box.text, ErrorFor("abc"));
    QCOMPARE(int(box.icon), int(QMessageBox::Critical));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(f.window.windowTitle(), caption);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

QTEST_MAIN(PreviewCommandTest)
#include "preview_command_test.moc"
