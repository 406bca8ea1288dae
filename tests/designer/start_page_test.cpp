// The bundled start page lists the recent designs as links that open them;
// no other page can ask the window to open a design.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "design/design_file.h"
#include "designer/session/design_offers.h"
#include "designer/session/kept_designs.h"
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

// The items of the start page's list `id` the seller sees, one a line.
QString ShownItems(WindowFixture &f, const char *id) {
  return EvaluateInPage(f.pane()->page(),
                        QStringLiteral("Array.from(document.querySelectorAll('#%1 li')).filter(function (li) {"
                                       "  return !li.hidden && !li.closest('[hidden]'); })"
                                       ".map(function (li) { return li.textContent; }).join('\\n')")
                            .arg(QLatin1String(id)));
}

void Click(WindowFixture &f, const QString &selector) {
  EvaluateInPage(f.pane()->page(), QStringLiteral("document.querySelector(\"%1\").click(); ''").arg(selector));
}

// Kept designs told apart by their words, the last the newest.
QStringList KeepDesigns(const QStringList &words) {
  QStringList paths;
  for (const QString &word : words) {
    markup::TSearchBoxSettings settings;
    settings.mmozidingyi = QStringLiteral("<p>%1</p>").arg(word).toStdString();
    paths << KeptDesigns(KeptDesigns::Folder()).keep(settings);
    QTest::qWait(20);
  }
  return paths;
}

// A kept design's item as the start page shows it: when, what tells it
// apart, 丢弃.
QString KeptItem(const QString &path, const QString &word) {
  return QStringLiteral("未保存的设计（%1）%2 · %3丢弃")
      .arg(OfferTime(QFileInfo(path).lastModified()),
           QString::fromUtf8(markup::DefaultShopAddress.substr(7).data(), markup::DefaultShopAddress.size() - 7), word);
}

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

  // The kept designs stand apart, newest first, the newest five and the
  // rest behind 更多…; 丢弃 asks, naming the design, and takes only it;
  // 丢弃全部 asks once for all.
  void listsKeptDesignsApartAndDiscardsThem() {
    WindowFixture f;
    QTRY_VERIFY_WITH_TIMEOUT(OnStartPage(f), 20000);
    QStringList words;
    for (int i = 1; i <= 7; ++i) {
      words << QStringLiteral("设计%1").arg(i);
    }
    // Kept by other windows while this one runs: the list follows.
    const QStringList paths = KeepDesigns(words);
    QStringList newestFive;
    for (int i = 6; i >= 2; --i) {
      newestFive << KeptItem(paths[i], words[i]);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ShownItems(f, "keptDesigns"),
                              (newestFive + QStringList{QStringLiteral("更多…（还有 2 个）")}).join('\n'), 20000);
    QCOMPARE(ShownItems(f, "designs"), QString());
    QVERIFY(PagePlainText(f.pane()->page()).contains(QStringLiteral("丢弃全部")));
    Click(f, QStringLiteral("#keptDesigns a.more"));
    QTRY_COMPARE(ShownItems(f, "keptDesigns").split('\n').size(), 7);

    // The second newest, 设计6: asked, refused, then taken.
    Click(f, QStringLiteral("#keptDesigns li:nth-child(2) a.discard"));
    QTRY_COMPARE(f.boxes.questions.size(), 1);
    QVERIFY2(f.boxes.questions[0].text.contains(QStringLiteral("设计6")), qPrintable(f.boxes.questions[0].text));
    QVERIFY(f.boxes.questions[0].text.contains(QStringLiteral("未保存的设计（")));
    QCOMPARE(KeptDesigns(KeptDesigns::Folder()).list().size(), 7);
    f.boxes.discardAnswers << true;
    Click(f, QStringLiteral("#keptDesigns li:nth-child(2) a.discard"));
    QTRY_COMPARE(KeptDesigns(KeptDesigns::Folder()).list().size(), 6);
    QVERIFY(!QFile::exists(paths[5]));
    QTRY_VERIFY(!ShownItems(f, "keptDesigns").contains(QStringLiteral("设计6")));
    QVERIFY(ShownItems(f, "keptDesigns").contains(QStringLiteral("设计7")));

    f.boxes.discardAnswers << true;
    Click(f, QStringLiteral("#discardAll"));
    QTRY_COMPARE(f.boxes.questions.size(), 3);
    QCOMPARE(f.boxes.questions[2].text, QStringLiteral("丢弃全部 6 个未保存的设计？丢弃后无法找回。"));
    QTRY_VERIFY(KeptDesigns(KeptDesigns::Folder()).list().isEmpty());
    QTRY_COMPARE(ShownItems(f, "keptDesigns"), QString());
    QVERIFY(f.boxes.problems.isEmpty());
  }

  // Opened from the start page, a kept design goes on as it was kept, and
  // leaves the list while the window has it open.
  void opensAKeptDesignWhereItWasLeft() {
    WindowFixture f;
    QTRY_VERIFY_WITH_TIMEOUT(OnStartPage(f), 20000);
    const QStringList paths = KeepDesigns({QStringLiteral("春季"), QStringLiteral("夏季")});
    QTRY_COMPARE_WITH_TIMEOUT(ShownItems(f, "keptDesigns").split('\n').size(), 2, 20000);
    Click(f, QStringLiteral("#keptDesigns li:nth-child(2) a"));
    QTRY_COMPARE(SettingsOfWindow(&f.window).mmozidingyi, std::string("<p>春季</p>"));
    QVERIFY(!f.window.isWindowModified());
    QTRY_COMPARE(ShownItems(f, "keptDesigns"), KeptItem(paths[1], QStringLiteral("夏季")));
  }

  // A preview page with the same links, clicked or followed by script,
  // opens and discards nothing.
  void aPageFromElsewhereCannotOpenADesign() {
    WindowFixture f;
    const QStringList kept = KeepDesigns({QStringLiteral("留着")});
    const QString path = MakeDesign(f, QStringLiteral("a.sbdesign"), "opened");
    f.window.openDesignFile(path);
    f.boxes.saveAnswers << SaveChoice::Discard << SaveChoice::Discard;
    f.window.findChild<QAction *>(QStringLiteral("Nxinjian"))->trigger();
    const QString keyword = f.field("edtguanjianzi")->text();
    f.set("mmozidingyi", QStringLiteral("<a id=\"x\" href=\"searchbox://start/open?design=0\">x</a>"
                                        "<a id=\"y\" href=\"searchbox://start/discard?design=all\">y</a>"));
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("热搜：")), 20000);
    EvaluateInPage(f.pane()->page(), QStringLiteral("document.getElementById('x').click(); ''"));
    EvaluateInPage(f.pane()->page(), QStringLiteral("document.getElementById('y').click(); ''"));
    EvaluateInPage(f.pane()->page(), QStringLiteral("location.href = 'searchbox://start/open?design=0'; ''"));
    EvaluateInPage(f.pane()->page(), QStringLiteral("location.href = 'searchbox://start/discard?design=0'; ''"));
    QTest::qWait(1000);
    QCOMPARE(f.field("edtguanjianzi")->text(), keyword);
    QVERIFY(f.window.windowTitle().startsWith(QStringLiteral("未命名")));
    QVERIFY(f.boxes.questions.isEmpty());
    QVERIFY(QFile::exists(kept.first()));
  }
};

QTEST_MAIN(StartPageTest)
#include "start_page_test.moc"
