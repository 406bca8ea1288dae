// The bundled start page lists the recent designs as links that open them;
// no other page can ask the window to open a design.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "design/design_file.h"
#include "designer/opening/startup.h"
#include "markup/settings.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

QString MakeDesign(WindowFixture &f, const QString &name, const char *keyword) {
  markup::TSearchBoxSettings settings;
  settings.edtguanjianzi = keyword;
  const QString path = f.directory.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(Bytes(design::DesignText(settings))) < 0) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

bool OnStartPage(WindowFixture &f) { return f.pane() && f.pane()->url() == TestAddresses().noticePage; }

}  // namespace

class StartPageTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void listsTheRecentDesignsAndOpensOne() {
    WindowFixture f;
    f.window.openDesignFile(MakeDesign(f, QStringLiteral("春季.sbdesign"), "spring"));
    f.window.openDesignFile(MakeDesign(f, QStringLiteral("<b>夏季.sbdesign"), "summer"));
    QTRY_VERIFY_WITH_TIMEOUT(OnStartPage(f), 20000);
    // Newest first, names as text (never markup), each with its folder.
    const QString expected = QStringLiteral("<b>夏季.sbdesign%1\n春季.sbdesign%1")
                                 .arg(QDir::toNativeSeparators(f.directory.path()));
    QTRY_COMPARE_WITH_TIMEOUT(
        EvaluateInPage(f.pane()->page(), QStringLiteral("Array.from(document.querySelectorAll('#designs li'))"
                                                        ".map(function (li) { return li.textContent; }).join('\\n')")),
        expected, 20000);
    QVERIFY(PagePlainText(f.pane()->page()).contains(QStringLiteral("最近的设计")));

    EvaluateInPage(f.pane()->page(), QStringLiteral("document.querySelectorAll('#designs a')[1].click(); ''"));
    QTRY_COMPARE_WITH_TIMEOUT(f.field("edtguanjianzi")->text(), QStringLiteral("spring"), 20000);
    QVERIFY(f.window.windowTitle().startsWith(QStringLiteral("春季.sbdesign")));
    QVERIFY(f.boxes.problems.isEmpty());
  }

  // A preview page with the same link, clicked or followed by script, opens
  // nothing.
  void aPageFromElsewhereCannotOpenADesign() {
    WindowFixture f;
    const QString path = MakeDesign(f, QStringLiteral("a.sbdesign"), "opened");
    f.window.openDesignFile(path);
    f.boxes.saveAnswers << SaveChoice::Discard << SaveChoice::Discard;
    f.window.findChild<QAction *>(QStringLiteral("Nxinjian"))->trigger();
    const QString keyword = f.field("edtguanjianzi")->text();
    f.set("mmozidingyi", QStringLiteral("<a id=\"x\" href=\"searchbox://start/open?design=0\">x</a>"));
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("热搜：")), 20000);
    EvaluateInPage(f.pane()->page(), QStringLiteral("document.getElementById('x').click(); ''"));
    EvaluateInPage(f.pane()->page(), QStringLiteral("location.href = 'searchbox://start/open?design=0'; ''"));
    QTest::qWait(1000);
    QCOMPARE(f.field("edtguanjianzi")->text(), keyword);
    QVERIFY(f.window.windowTitle().startsWith(QStringLiteral("未命名")));
  }
};

QTEST_MAIN(StartPageTest)
#include "start_page_test.moc"
