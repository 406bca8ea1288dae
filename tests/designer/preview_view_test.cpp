#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <string>
#include <vector>

#include "check/check.h"
#include "designer/Unitsousuokuang.h"
#include "designer/opening/startup.h"
#include "designer/pane_host/browser_pane.h"
#include "markup/addresses.h"
#include "markup/commands.h"
#include "markup/preview_page.h"
#include "pane_input.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

const QString kAsWrittenNote = QStringLiteral("预览按调试页面原样显示：店铺页面上的搜索框比这里低 5 px");

// A page like the shop's, written here from what its saved copies hold:
// the document type, the first rules of the site-wide style sheet and the
// custom module's wrapper in the 950 px region, around the code the seller
// pastes.
QByteArray ShopLikePage(const std::string &pasted) {
  return QByteArrayLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
             "blockquote,body,button,dd,dl,dt,fieldset,form,h1,h2,h3,h4,h5,h6,hr,input,legend,li,ol,p,pre,td,"
             "textarea,th,ul{margin:0;padding:0}"
             "body,button,input,select,textarea{font:12px/1.5 tahoma,arial,'Hiragino Sans GB',\\5b8b\\4f53,sans-serif}"
             "fieldset,img{border:0}button,input,select,textarea{font-size:100%}ol,ul{list-style:none}"
             "table{border-collapse:collapse;border-spacing:0}.layout{width:950px;margin:0 auto}</style></head>"
             "<body><div class=\"layout\"><div class=\"J_TModule\">"
             "<div class=\"skin-box tb-module tshop-pbsm tshop-pbsm-shop-self-defined\">"
             "<div class=\"skin-box-bd clear-fix\"><span>") +
         Bytes(pasted) + QByteArrayLiteral("</span></div></div></div></div></body></html>");
}

// Where the search form's input and button stand against the custom block
// (the div clipping it), read from the page.
const char kFormScript[] = R"((function () {
  var input = document.querySelector('input.keyword');
  var button = document.querySelector('input.submit');
  var block = input && input.closest('div[style*="overflow:hidden"]');
  if (!block || !button) return '';
  var b = block.getBoundingClientRect(), i = input.getBoundingClientRect(), s = button.getBoundingClientRect();
  return JSON.stringify({top: Math.min(i.top, s.top) - b.top, bottom: Math.max(i.bottom, s.bottom) - b.top,
                         left: Math.min(i.left, s.left) - b.left, right: b.right - Math.max(i.right, s.right),
                         blockWidth: b.width, blockHeight: b.height,
                         beside: Math.abs(s.top - i.top) < 0.5 && s.left >= i.right - 0.5,
                         banner: document.images.length ? document.images[0].naturalWidth : 0,
                         mode: document.compatMode, font: getComputedStyle(input).fontSize});
})())";

QJsonObject FormOf(QWebEngineView *view) {
  return QJsonDocument::fromJson(EvaluateInPage(view->page(), QString::fromLatin1(kFormScript)).toUtf8()).object();
}

// Whether the form read from a page lies partly outside its block.
bool Outside(const QJsonObject &form) {
  return form.value("top").toDouble() < 0 || form.value("left").toDouble() < 0 ||
         form.value("right").toDouble() < 0 || form.value("bottom").toDouble() > form.value("blockHeight").toDouble();
}

bool HasBoxOutside(const std::vector<check::Problem> &problems) {
  for (const check::Problem &problem : problems) {
    if (problem.code == "box-outside-block") return true;
  }
  return false;
}

// The window with the live preview on, its page shown and ready for the
// box to be handled.
struct ViewWindow : WindowFixture {
  ViewWindow() {
    QTRY_VERIFY_WITH_TIMEOUT(pane(), 20000);
    setLivePreview(true);
    waitUntilReady();
  }
  void waitUntilReady() {
    QTRY_VERIFY_WITH_TIMEOUT(pane()->url() == previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(pane()->page()).contains(QStringLiteral("热搜：")), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(evaluateInPaneWorld(QStringLiteral("String(!!(self.searchBoxDrag && searchBoxDrag.ready))")),
                              QStringLiteral("true"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(FormOf(pane()).value("banner").toInt() > 0, 20000);
  }
  QString evaluate(const QString &script) { return EvaluateInPage(pane()->page(), script); }
  QString evaluateInPaneWorld(const QString &script) { return EvaluateInPaneWorld(pane()->page(), script); }
  // 预览方式's entries, as the user picks them.
  void choose(const char *entry) {
    QSignalSpy loaded(pane(), &QWebEngineView::loadFinished);
    window.findChild<QAction *>(QLatin1String(entry))->trigger();
    QVERIFY(loaded.wait(20000));
    waitUntilReady();
  }
  // The pane's box, shown with the fields as they stand.
  void waitForBox() {
    const markup::PreviewStart start = markup::StartPreview(SettingsOfWindow(&window));
    const QString style = QString::fromStdString(markup::BuildBoxStyle(start.settings, start.placement));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.querySelector('input.keyword').closest("
                                                      "'div[style*=\"position:relative\"]').getAttribute('style')")),
                              style, 20000);
  }
  QString status() { return window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->status(); }
};

// `html` loaded afresh in a view of its own at `address`, on the profile
// the pane uses, so that the bundled banner shows as in the pane.
struct FreshView : QWebEngineView {
  FreshView(const QByteArray &html, const QUrl &address) {
    resize(1200, 600);
    QSignalSpy loaded(this, &QWebEngineView::loadFinished);
    setContent(html, QStringLiteral("text/html;charset=utf-8"), address);
    ok = loaded.wait(20000) && loaded.first().first().toBool() &&
         QTest::qWaitFor([this] { return FormOf(this).value("banner").toInt() > 0; }, 20000);
  }
  bool ok = false;
};

}  // namespace

class PreviewViewTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  // The shop view is the default: the design inside a page like the
  // shop's, in standards mode at the shop's 12 px; files.html stays as
  // written.
  void theShopViewIsTheDefault() {
    WindowFixture f;
    QVERIFY(f.window.findChild<QAction *>(QStringLiteral("Ndianpu"))->isChecked());
    QVERIFY(!f.window.findChild<QAction *>(QStringLiteral("Nyuanyang"))->isChecked());
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(FormOf(f.pane()).value("banner").toInt() == 950, 20000);
    const markup::PreviewStart start = markup::StartPreview(SettingsOfWindow(&f.window));
    QCOMPARE(FileBytes(f.previewPath()), Bytes(markup::FinishPreview(start, TestPreviewBackground.toStdString())));
    const QJsonObject form = FormOf(f.pane());
    QCOMPARE(form.value("mode").toString(), QStringLiteral("CSS1Compat"));
    QCOMPARE(form.value("font").toString(), QStringLiteral("12px"));
    QCOMPARE(form.value("top").toDouble(), 0.0);
    QVERIFY(!f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->status().contains(kAsWrittenNote));
  }

  // 调试页面原样 shows the page exactly as the preview command writes it:
  // the pane loads files.html's bytes, in quirks mode, where the box stands
  // 5 px higher than on the shop; one strip says so, however often the
  // page changes.
  void theViewAsWrittenShowsThePreviewFile() {
    ViewWindow f;
    f.choose("Nyuanyang");
    f.set("edtreci", QStringLiteral("连衣裙|外套"));
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("外套")), 20000);
    f.waitUntilReady();
    const QString loaded = f.evaluate(QStringLiteral(
        "(function () { var x = new XMLHttpRequest(); x.open('GET', location.href, false); x.send(); "
        "return x.responseText; })()"));
    QCOMPARE(loaded, QString::fromUtf8(FileBytes(f.previewPath())));
    const QJsonObject form = FormOf(f.pane());
    QCOMPARE(form.value("mode").toString(), QStringLiteral("BackCompat"));
    QCOMPARE(form.value("top").toDouble(), -5.0);
    QCOMPARE(f.status().count(kAsWrittenNote), 1);
    f.set("edtgaodu", QStringLiteral("40"));
    f.waitForBox();
    QCOMPARE(f.status().count(kAsWrittenNote), 1);
    f.choose("Ndianpu");
    QVERIFY(!f.status().contains(kAsWrittenNote));
  }

  // Switching views shows the same design again, at the same scroll
  // position, the box still selected, and changes nothing of the design.
  void switchingViewsKeepsTheDesignTheScrollAndTheSelection() {
    ViewWindow f;
    // A banner as tall as the block, far taller than the pane.
    f.set("mmozidingyi", QStringLiteral("<img src=\"%1\" width=\"950\" height=\"3000\">")
                             .arg(QString::fromUtf8(markup::DefaultCustomImageUrl.data(),
                                                    static_cast<qsizetype>(markup::DefaultCustomImageUrl.size()))));
    f.set("edtzidingyigao", QStringLiteral("3000"));
    f.set("edtdingbianju", QStringLiteral("1100"));
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(QStringLiteral("String(document.documentElement.scrollHeight > 2500)")),
                              QStringLiteral("true"), 20000);
    f.waitUntilReady();
    f.evaluate(QStringLiteral("scrollTo(0, 1000); ''"));
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(QStringLiteral("String(scrollY)")), QStringLiteral("1000"), 20000);
    const QJsonObject form = FormOf(f.pane());
    const QPoint onBox(qRound(f.evaluate(QStringLiteral("String(document.querySelector('input.keyword')"
                                                        ".getBoundingClientRect().left + 5)")).toDouble()),
                       qRound(f.evaluate(QStringLiteral("String(document.querySelector('input.keyword')"
                                                        ".getBoundingClientRect().top + 5)")).toDouble()));
    QVERIFY(form.value("top").toDouble() > 1000);
    PaneInput(f.pane()).click(onBox);
    QTest::qWait(100);
    const markup::TSearchBoxSettings design = SettingsOfWindow(&f.window);
    auto *undo = f.window.findChild<QAction *>(QStringLiteral("Nchexiao"));
    const QString undoText = undo->text();
    const QString expected[] = {QStringLiteral("BackCompat"), QStringLiteral("CSS1Compat")};
    const char *const entries[] = {"Nyuanyang", "Ndianpu"};
    for (int i = 0; i < 2; ++i) {
      f.choose(entries[i]);
      QCOMPARE(FormOf(f.pane()).value("mode").toString(), expected[i]);
      QVERIFY(SettingsOfWindow(&f.window) == design);
      QCOMPARE(undo->text(), undoText);
      QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(QStringLiteral("String(scrollY)")), QStringLiteral("1000"), 20000);
    }
    // Still selected: the arrow keys move the box.
    PaneInput(f.pane()).key(Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(f.field("edtdingbianju")->text(), QStringLiteral("1101"), 10000);
  }

  void theViewIsRememberedAcrossStarts() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Later);
    f.window.findChild<QAction *>(QStringLiteral("Nyuanyang"))->trigger();
    {
      Tfrmsousuokuang next(TestAddresses());
      QVERIFY(next.findChild<QAction *>(QStringLiteral("Nyuanyang"))->isChecked());
      next.findChild<QAction *>(QStringLiteral("Ndianpu"))->trigger();
    }
    Tfrmsousuokuang last(TestAddresses());
    QVERIFY(last.findChild<QAction *>(QStringLiteral("Ndianpu"))->isChecked());
    QVERIFY(!last.findChild<QAction *>(QStringLiteral("Nyuanyang"))->isChecked());
  }

  // In the shop view the form stands at 右边距 and 顶边距 (a pixel either
  // way by the font's metrics), its button beside its input, exactly where
  // the copied code pasted into a page like the shop's puts it; the check
  // the window runs calls the box outside the block when it is so there.
  void placementsStandWhereTheShopPutsThem_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("imageWidth");
    for (int top : {0, 20, 50}) {
      for (int right : {0, 100}) {
        for (int border : {0, 1, 2}) {
          for (int height : {35, 50}) {
            QTest::addRow("top %d right %d border %d height %d", top, right, border, height)
                << top << right << border << height << 0;
          }
        }
      }
    }
    QTest::newRow("input image") << 20 << 0 << 1 << 35 << 30;
    QTest::newRow("flush with the bottom") << 111 << 0 << 2 << 35 << 0;
    QTest::newRow("bottom border below the block") << 113 << 0 << 2 << 35 << 0;
    QTest::newRow("against the left edge") << 0 << 673 << 1 << 35 << 0;
    QTest::newRow("past the left edge") << 0 << 674 << 1 << 35 << 0;
    QTest::newRow("above the top") << -1 << 0 << 0 << 35 << 0;
  }
  void placementsStandWhereTheShopPutsThem() {
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, border);
    QFETCH(int, height);
    QFETCH(int, imageWidth);
    ViewWindow f;
    f.set("edtdingbianju", QString::number(top));
    f.set("edtyoubianju", QString::number(right));
    f.set("cbbxiankuan", QString::number(border));
    f.set("edtgaodu", QString::number(height));
    f.set("edtwenbentukuan", QString::number(imageWidth));
    f.waitForBox();
    const QJsonObject shown = FormOf(f.pane());
    QCOMPARE(shown.value("mode").toString(), QStringLiteral("CSS1Compat"));
    QVERIFY2(qAbs(shown.value("top").toDouble() - top) <= 1, qPrintable(QString::number(shown.value("top").toDouble())));
    QVERIFY2(qAbs(shown.value("right").toDouble() - right) <= 1,
             qPrintable(QString::number(shown.value("right").toDouble())));
    QVERIFY(shown.value("beside").toBool());

    f.click("btntiqu");
    FreshView shop(ShopLikePage(f.holder("mmozongdaima")), f.previewUrl());
    QVERIFY(shop.ok);
    const QJsonObject pasted = FormOf(&shop);
    for (const char *measure : {"top", "right", "left", "bottom", "beside", "blockWidth", "blockHeight"}) {
      QCOMPARE(shown.value(QLatin1String(measure)), pasted.value(QLatin1String(measure)));
    }
    QCOMPARE(HasBoxOutside(check::CheckDesign(SettingsOfWindow(&f.window))), Outside(pasted));
  }
};

QTEST_MAIN(PreviewViewTest)
#include "preview_view_test.moc"
