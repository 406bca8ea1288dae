#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include "designer/Unitsousuokuang.h"
#include "designer/opening/startup.h"
#include "loopback_server.h"
#include "readers.h"
#include "url_recorder.h"
#include "window_fixture.h"

class InformationMenuTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void noticePageFromTheServerAtStartAndFromN3() {
    LoopbackHttpServer server(QByteArray("<html><head><meta charset=\"utf-8\"></head><body>") +
                              QStringLiteral("公告 notice-from-loopback").toUtf8() +
                              "</body></html>");
    DesignerAddresses addresses = TestAddresses();
    addresses.noticePage = QUrl(server.url(QStringLiteral("/qorvex/sslogin/gonggao.html")));
    WindowFixture f(addresses);
    Tfrmsousuokuang &window = f.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QString noticePath = QStringLiteral("/qorvex/sslogin/gonggao.html");
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().count(noticePath), 1, 20000);
    QWebEngineView *pane = f.pane();
    QTRY_VERIFY_WITH_TIMEOUT(PagePlainText(pane->page()).contains(QStringLiteral("公告 notice-from-loopback")), 20000);

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btntiaoshi")), Qt::LeftButton);
    const QUrl preview = f.previewUrl();
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), preview, 20000);
    const QString addressBefore = window.findChild<QLineEdit *>(QStringLiteral("edtdizhi"))->text();
    const std::string heldBefore = window.findChild<TTextHolder *>(QStringLiteral("mmosousuokuang"))->text();

    window.findChild<QAction *>(QStringLiteral("N3"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().count(noticePath), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), addresses.noticePage, 20000);
    QVERIFY(QFile::exists(f.previewPath()));
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("edtdizhi"))->text(), addressBefore);
    QCOMPARE(window.findChild<TTextHolder *>(QStringLiteral("mmosousuokuang"))->text(), heldBefore);

    // Alt+H is the entry's access key on the menu bar.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btntiaoshi")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), preview, 20000);
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().count(noticePath), 3, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), addresses.noticePage, 20000);
    QTest::qWait(200);
    QCOMPARE(server.requests().count(noticePath), 3);
    QVERIFY(f.boxes.errors.isEmpty());
  }

  void downloadAndTutorialOpenTheSharePage() {
    const QUrl share = DesignerAddresses().sharePage;
    QVERIFY(share.isValid() && !share.scheme().isEmpty());
    UrlRecorder browser(share.scheme());
    WindowFixture f;
    Tfrmsousuokuang &window = f.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));

    window.findChild<QAction *>(QStringLiteral("N1"))->trigger();
    window.findChild<QAction *>(QStringLiteral("N2"))->trigger();
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(browser.opened, QList<QUrl>({share, share, share, share}));
  }
};

QTEST_MAIN(InformationMenuTest)
#include "information_menu_test.moc"
