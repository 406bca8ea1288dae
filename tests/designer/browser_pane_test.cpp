#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include "designer/pane_host/browser_pane.h"
#include "designer/opening/startup.h"
#include "designer/utf8_view.h"
#include "loopback_server.h"
#include "markup/addresses.h"
#include "markup/settings.h"
#include "readers.h"
#include "url_recorder.h"
#include "window_fixture.h"

namespace {

// Clicks the element `selector` of the pane's page where a person would,
// with `modifiers` held.
bool ClickInPage(QWebEngineView *view, const QString &selector, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QString script = QStringLiteral(
      "(function () { var r = document.querySelector('%1').getBoundingClientRect();"
      " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()")
                             .arg(selector);
  const QStringList point = EvaluateInPage(view->page(), script).split(QLatin1Char(','));
  if (point.size() != 2) {
    return false;
  }
  QTest::mouseClick(view->focusProxy(), Qt::LeftButton, modifiers,
                    QPoint(point[0].toInt(), point[1].toInt()));
  return true;
}

}  // namespace

class BrowserPaneTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  // The module loads after the application object exists; the engine must
  // still take its scheme and start without complaint.
  void init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Too late to register scheme")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("initialized from a plugin")));
  }

  void previewComesThroughThePanesScheme() {
    WindowFixture f;
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane(), 20000);
    QCOMPARE(f.previewUrl().scheme(), QStringLiteral("searchbox"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pane()->url(), f.previewUrl(), 20000);
    QCOMPARE(QWebEngineUrlScheme::schemeByName("searchbox").name(), QByteArray("searchbox"));
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("热搜：")), 20000);
  }

  // The notice takes a strip above the page: the page moves down and keeps
  // all of itself in view.
  void noticeDoesNotCoverThePage() {
    WindowFixture f;
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane(), 20000);
    auto *pane = f.window.findChild<TBrowserPane *>(QStringLiteral("wb1"));
    QTRY_VERIFY(f.pane()->height() > 100);  // laid out in the window
    const int fullHeight = f.pane()->height();
    pane->showNotice(QStringLiteral("test"), QStringLiteral("预览不是最新的：点击“调试效果”更新"));
    auto *notice = pane->findChild<QLabel *>(QStringLiteral("wb1Notice"));
    QTRY_VERIFY(f.pane()->height() < fullHeight);
    // A strip, not half the pane.
    QVERIFY(notice->height() < 4 * notice->fontMetrics().height());
    QVERIFY(notice->isVisible());
    const QRect page(f.pane()->mapTo(pane, QPoint(0, 0)), f.pane()->size());
    QVERIFY(!notice->geometry().intersects(page));
    QVERIFY(notice->geometry().bottom() < page.top());
    pane->withdrawNotice(QStringLiteral("test"));
    QTRY_COMPARE(f.pane()->height(), fullHeight);
  }

  // Without a charset the engine guesses the encoding from the first bytes;
  // the pane serves the page as UTF-8.
  void asciiFirstPageIsReadAsUtf8() {
    WindowFixture f;
    QString custom = QStringLiteral("<map name=\"m\">\n");
    while (custom.size() < 2 * 1024 * 1024) {
      custom += QStringLiteral("<area shape=\"rect\" coords=\"0,0,10,10\" href=\"http://shop.example.com/item\">\n");
    }
    f.set("mmozidingyi", custom + QStringLiteral("</map>\n"));
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(EvaluateInPage(f.pane()->page(), QStringLiteral("document.characterSet")),
                              QStringLiteral("UTF-8"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("热搜：")), 30000);
  }

  // The default custom code's image and the preview background do not
  // exist on the web: the pane shows bundled ones at their addresses.
  void defaultPreviewShowsTheSampleImagesOffline() {
    WindowFixture f{DesignerAddresses()};
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(
        EvaluateInPage(f.pane()->page(), QStringLiteral("(function () { var i = document.images[0];"
                                                        " return i.complete ? i.src + ' ' + i.naturalWidth + 'x' + i.naturalHeight : ''; })()")),
        FromUtf8View(markup::DefaultCustomImageUrl) + QStringLiteral(" 950x150"), 20000);
    const QString background = QStringLiteral(
        "(function () { var url = getComputedStyle(document.body).backgroundImage.slice(5, -2);"
        " var i = new Image(); i.onload = function () { document.title = url + ' ' + i.naturalWidth; };"
        " i.src = url; return url; })()");
    QCOMPARE(EvaluateInPage(f.pane()->page(), background), FromUtf8View(markup::PreviewBackgroundUrl));
    QTRY_VERIFY_WITH_TIMEOUT(f.pane()->title().endsWith(QStringLiteral(" 48")), 20000);
  }

  void newWindowLinksAndSearchesGoToTheDefaultBrowser() {
    UrlRecorder browser(QStringLiteral("http"));
    WindowFixture f;
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(f.pane()->page()).contains(QStringLiteral("Lumaset")), 20000);
    const QString shop = FromUtf8View(markup::DefaultShopAddress);

    // The box's links and search act on Ctrl+click; a click selects the box.
    QVERIFY(ClickInPage(f.pane(), QStringLiteral("a[target=_blank]"), Qt::ControlModifier));
    QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, 20000);
    QCOMPARE(browser.opened[0], QUrl(shop + QStringLiteral("/search.htm?keyword=Lumaset")));

    // The search opens the shop's search for what was typed.
    EvaluateInPage(f.pane()->page(), QStringLiteral("document.querySelector('input.keyword').value = '连衣裙'"));
    QVERIFY(ClickInPage(f.pane(), QStringLiteral("input.submit"), Qt::ControlModifier));
    QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 2, 20000);
    QUrl search(shop + QStringLiteral("/search.htm?search=y&v=1"));
    QUrlQuery query(search);
    query.addQueryItem(QStringLiteral("keyword"), QStringLiteral("连衣裙"));
    search.setQuery(query);
    QCOMPARE(browser.opened[1].adjusted(QUrl::FullyDecoded).toString(),
             search.adjusted(QUrl::FullyDecoded).toString());
    QCOMPARE(f.pane()->url(), f.previewUrl());
  }

  // The preview stays: a click on a link that would leave it goes nowhere
  // and says how to open it; Ctrl+click opens it in the default browser.
  void linksWithoutANewWindowStayOffThePane() {
    LoopbackHttpServer server("<html><body>inside</body></html>");
    UrlRecorder browser(QStringLiteral("http"));
    WindowFixture f;
    const QString inside = server.url(QStringLiteral("/inside.html"));
    f.set("mmozidingyi", QStringLiteral("<a id=\"inside\" href=\"%1\">inside</a>\n").arg(inside));
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ClickInPage(f.pane(), QStringLiteral("#inside")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.window.findChild<TBrowserPane *>()->notice().contains(inside), 20000);
    QVERIFY(f.window.findChild<TBrowserPane *>()->notice().contains(QStringLiteral("按住 Ctrl 点击")));
    QCOMPARE(f.pane()->url(), f.previewUrl());
    QVERIFY(server.requests().isEmpty());
    QVERIFY(browser.opened.isEmpty());

    QVERIFY(ClickInPage(f.pane(), QStringLiteral("#inside"), Qt::ControlModifier));
    QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, 20000);
    QCOMPARE(browser.opened[0], QUrl(inside));
    QCOMPARE(f.pane()->url(), f.previewUrl());
  }
};

QTEST_MAIN(BrowserPaneTest)
#include "browser_pane_test.moc"
