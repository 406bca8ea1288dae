#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWebEngineView>

#include <memory>

#include "designer/Unitsousuokuang.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/opening/startup.h"
#include "markup/settings.h"
#include "window_fixture.h"

namespace {

// What a control shows as its setting: memo lines are joined by CR LF.
QString ControlText(QWidget *control) {
  if (auto *field = qobject_cast<QLineEdit *>(control)) {
    return field->text();
  }
  if (auto *combo = qobject_cast<QComboBox *>(control)) {
    return combo->currentText();
  }
  if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
    return memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  }
  return QStringLiteral("<not an input control>");
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase() {
    fixture = std::make_unique<WindowFixture>();
    window = &fixture->window;
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  void init() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  void cleanupTestCase() { fixture.reset(); }

  void shouldHaveDefaultValue_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("expected");
    const markup::TSearchBoxSettings defaults;
    for (const markup::SettingsField &field : markup::SettingsFields) {
      const QString name = QString::fromUtf8(field.name.data(), qsizetype(field.name.size()));
      QTest::newRow(qPrintable(name)) << name << QString::fromStdString(defaults.*field.member);
    }
  }
  void shouldHaveDefaultValue() {
    QFETCH(QString, objectName);
    QFETCH(QString, expected);
    auto *control = window->findChild<QWidget *>(objectName);
    QVERIFY(control);
    QCOMPARE(ControlText(control), expected);
    QVERIFY(control->isEnabled());
    QVERIFY(control->isVisible());
  }

  void startsWithoutBoxesHoldersOrFile() {
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (const char *name : {"mmosousuokuang", "mmozongdaima"}) {
      auto *holder = window->findChild<TTextHolder *>(QLatin1String(name));
      QVERIFY2(holder, name);
      QVERIFY(holder->text().empty());
    }
    QVERIFY(!QFile::exists(QStringLiteral("files.html")));
    for (const char *name : {"btntiaoshi", "btntiqu", "btnsousuokuang"}) {
      auto *button = window->findChild<QPushButton *>(QLatin1String(name));
      QVERIFY2(button && button->isEnabled() && !button->autoDefault() && !button->isDefault(),
               name);
    }
  }

  void focusStartsInTheShopAddress() {
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtdizhi"));
  }

  void windowFrameAndCaption() {
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(window->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!window->windowTitle().isEmpty());
    QVERIFY(window->windowTitle() != QStringLiteral("温馨提示"));
    QCOMPARE(window->objectName(), QStringLiteral("frmsousuokuang"));
  }

  void centredOnTheDesktop() {
    const QRect desktop = window->screen()->virtualGeometry();
    const QRect frame = window->frameGeometry();
    QCOMPARE(frame.left(), std::max(desktop.left(), desktop.left() + (desktop.width() - frame.width()) / 2));
    QCOMPARE(frame.top(), std::max(desktop.top(), desktop.top() + (desktop.height() - frame.height()) / 2));
  }

  void paneAbovePanelBelowMenu() {
    QWidget *client = window->centralWidget();
    QCOMPARE(client->size(), QSize(1084, 792));
    QCOMPARE(client->y(), window->menuBar()->geometry().bottom() + 1);
    auto *wb1 = window->findChild<QWidget *>(QStringLiteral("wb1"));
    auto *pnl1 = window->findChild<QWidget *>(QStringLiteral("pnl1"));
    QCOMPARE(wb1->geometry(), QRect(0, 0, 1084, 410));
    QCOMPARE(pnl1->geometry(), QRect(0, 410, 1084, 382));
    QTRY_VERIFY_WITH_TIMEOUT(fixture->pane(), 10000);
    // The page fills the pane below the code check's strip.
    const QRect strip = static_cast<TBrowserPane *>(wb1)->noticeGeometry(QStringLiteral("check"));
    QCOMPARE(strip.topLeft(), QPoint(0, 0));
    QCOMPARE(strip.width(), 1084);
    QTRY_COMPARE(fixture->pane()->geometry(), QRect(0, strip.height(), 1084, 410 - strip.height()));
  }

  void groupsStandInThreeColumns_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("caption");
    QTest::newRow("grp1") << "grp1" << QRect(17, 22, 329, 145) << QStringLiteral("① 属性设置");
    QTest::newRow("grpreci") << "grpreci" << QRect(17, 190, 329, 73)
                             << QStringLiteral("② 热词：用 | 隔开，不启用则留空");
    QTest::newRow("grp2") << "grp2" << QRect(366, 22, 329, 110) << QStringLiteral("③ 文本框属性");
    QTest::newRow("grp3") << "grp3" << QRect(366, 153, 329, 110) << QStringLiteral("④ 按钮属性");
    QTest::newRow("grp4") << "grp4" << QRect(713, 22, 353, 339) << QStringLiteral("⑤ 自定义代码");
    QTest::newRow("grp5") << "grp5" << QRect(17, 286, 678, 75) << QStringLiteral("⑥ 搜索框输出：");
  }
  void groupsStandInThreeColumns() {
    QFETCH(QString, objectName);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    auto *group = window->findChild<QGroupBox *>(objectName);
    QVERIFY(group);
    QCOMPARE(group->parentWidget()->objectName(), QStringLiteral("pnl1"));
    QCOMPARE(group->geometry(), bounds);
    QCOMPARE(group->title(), caption);
  }

  void resizingMovesOnlyThePaneAndThePanelWidth() {
    WindowFixture f;
    Tfrmsousuokuang &resized = f.window;
    QVERIFY(QTest::qWaitForWindowExposed(&resized));
    auto *wb1 = resized.findChild<QWidget *>(QStringLiteral("wb1"));
    auto *pnl1 = resized.findChild<QWidget *>(QStringLiteral("pnl1"));
    auto *grp4 = resized.findChild<QWidget *>(QStringLiteral("grp4"));
    const QRect groupBefore = grp4->geometry();
    resized.resize(resized.width() + 200, resized.height() + 100);
    QTRY_COMPARE(wb1->geometry(), QRect(0, 0, 1284, 510));
    QCOMPARE(pnl1->geometry(), QRect(0, 510, 1284, 382));
    QCOMPARE(grp4->geometry(), groupBefore);
    resized.resize(resized.width() - 300, resized.height() - 200);
    QTRY_COMPARE(wb1->geometry(), QRect(0, 0, 984, 310));
    QCOMPARE(pnl1->geometry(), QRect(0, 310, 984, 382));
  }

  void paneComesAfterTheFirstPaintWithoutRemapping() {
    // Counts the native window's creations and the paints before the pane.
    struct Watcher : QObject {
      int surfacesCreated = 0;
      int surfacesDestroyed = 0;
      bool paintedBeforePane = false;
      WindowFixture *watched = nullptr;
      bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::PlatformSurface) {
          const auto type = static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType();
          (type == QPlatformSurfaceEvent::SurfaceCreated ? surfacesCreated : surfacesDestroyed)++;
        } else if (event->type() == QEvent::Paint && !watched->pane()) {
          paintedBeforePane = true;
        }
        return false;
      }
    } watcher;
    WindowFixture fresh(TestAddresses(), WindowFixture::Show::Later);
    watcher.watched = &fresh;
    fresh.window.installEventFilter(&watcher);
    QVERIFY(!fresh.pane());
    fresh.window.show();
    QTRY_VERIFY_WITH_TIMEOUT(fresh.pane(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(fresh.pane()->url(), DesignerAddresses().noticePage, 20000);
    QVERIFY(watcher.paintedBeforePane);
    QCOMPARE(watcher.surfacesCreated, 1);
    QCOMPARE(watcher.surfacesDestroyed, 0);
  }

  void tabFollowsTheGroupsTabOrders() {
    const QStringList expected = {
        "edtgaodu", "edtguanjianzi", "edtguanjianzise", "edtsexi",
        "edtwenbenkuan", "edtwenbense", "edtwenbenbeijing", "cbbxiankuan", "edtwenbentukuan",
        "edtanniukuan", "edtwenzise", "edtanniubeijing", "edtanniuwenzi",
        "mmozidingyi", "edtzidingyikuan", "edtzidingyigao",
        "edtyoubianju", "edtdingbianju", "btntiaoshi", "btntiqu", "btnsousuokuang",
        "edtreci", "edtrecise"};
    QTRY_VERIFY_WITH_TIMEOUT(fixture->pane(), 10000);
    window->findChild<QWidget *>(QStringLiteral("edtdizhi"))->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int press = 0; press < expected.size(); ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget *focus = QApplication::focusWidget();
      // An editable combo box hands its focus to its own line edit.
      if (qobject_cast<QComboBox *>(focus->parentWidget())) {
        focus = focus->parentWidget();
      }
      visited << focus->objectName();
    }
    QCOMPARE(visited, expected);
    // Then into the pane: the link of its strip, its page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("wb1"))->isAncestorOf(QApplication::focusWidget()));
  }

  void fieldsSelectAllOnTabFocus() {
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("edtgaodu"));
    window->findChild<QWidget *>(QStringLiteral("edtdizhi"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
  }

  void hintsOnlyOnThreeFields() {
    QMap<QString, QString> hints;
    for (QWidget *child : window->findChildren<QWidget *>()) {
      if (!child->toolTip().isEmpty()) {
        hints.insert(child->objectName(), child->toolTip());
        QCOMPARE(child->toolTipDuration(), 2500);
        QCOMPARE(child->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, child), 500);
      }
    }
    const QMap<QString, QString> expected = {
        {"edtdizhi", QStringLiteral("注意要输入短地址到.com结束")},
        {"edtgaodu", QStringLiteral("整个搜索框的高度")},
        {"edtsexi", QStringLiteral("搜索按钮及线框的颜色")}};
    QCOMPARE(hints, expected);
  }

  void colourFieldsHaveTheirOwnFontAndLook_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QColor>("background");
    // The code in black, or in white where black would not read; in the
    // hot words' square, too small for a code, in the swatch's colour.
    QTest::addColumn<QColor>("text");
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor black(Qt::black);
    QTest::newRow("edtguanjianzise") << "edtguanjianzise" << QColor(200, 200, 200) << black;
    QTest::newRow("edtsexi") << "edtsexi" << QColor(255, 0, 0) << black;
    QTest::newRow("edtrecise") << "edtrecise" << QColor(0, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("edtwenbense") << "edtwenbense" << window << black;
    QTest::newRow("edtwenzise") << "edtwenzise" << window << black;
  }
  void colourFieldsHaveTheirOwnFontAndLook() {
    QFETCH(QString, objectName);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    auto *field = window->findChild<QLineEdit *>(objectName);
    QVERIFY(field->testAttribute(Qt::WA_SetFont));
    QCOMPARE(field->font().pointSize(), 8);
    QCOMPARE(field->palette().color(QPalette::Base), background);
    QCOMPARE(field->palette().color(QPalette::Text), text);
    auto *plain = window->findChild<QLineEdit *>(QStringLiteral("edtguanjianzi"));
    QVERIFY(!plain->testAttribute(Qt::WA_SetFont));
  }

  void windowFontIsEightPoints() {
    QCOMPARE(window->font().pointSize(), 8);
    QVERIFY(window->font().families().contains(QStringLiteral("Tahoma")));
  }

  void memoWrapsKeepsEnterAndLetsTabLeave() {
    auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->tabChangesFocus());
    const QString before = memo->toPlainText();
    memo->setFocus(Qt::MouseFocusReason);
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), QLatin1Char('\n') + before);
    // The design's undo, not the memo's own, takes the line back.
    window->findChild<QAction *>(QStringLiteral("Nchexiao"))->trigger();
    QCOMPARE(memo->toPlainText(), before);
  }

  void borderWidthComboIsEditableWithFourItems() {
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("cbbxiankuan"));
    QVERIFY(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
      items << combo->itemText(i);
    }
    QCOMPARE(items, QStringList({"0", "1", "2", "3"}));
    QCOMPARE(combo->currentIndex(), 0);
  }

  void menuBarHoldsThreeCommandsThenTheDesignAndEditMenus() {
    QStringList names;
    QStringList captions;
    const QList<QAction *> actions = window->menuBar()->actions();
    for (QAction *action : actions.mid(0, 3)) {
      names << action->objectName();
      captions << action->text();
      QVERIFY(!action->menu());
    }
    QCOMPARE(window->menuBar()->objectName(), QStringLiteral("mm1"));
    QCOMPARE(names, QStringList({"N3", "N1", "N2"}));
    QCOMPARE(captions, QStringList({QStringLiteral(" 首页公告(&H) "), QStringLiteral(" 新版下载(&N) "),
                                    QStringLiteral(" 视频教程(&V) ")}));
    QCOMPARE(actions.size(), 5);
    QVERIFY(actions[3]->menu());
    QCOMPARE(actions[3]->menu()->objectName(), QStringLiteral("Nsheji"));
    QCOMPARE(actions[3]->text(), QStringLiteral(" 设计(&D) "));
    QVERIFY(actions[4]->menu());
    QCOMPARE(actions[4]->menu()->objectName(), QStringLiteral("Nbianji"));
    QCOMPARE(actions[4]->text(), QStringLiteral(" 编辑(&E) "));
    QStringList edit;
    for (QAction *action : actions[4]->menu()->actions()) {
      edit << action->objectName();
    }
    QCOMPARE(edit, QStringList({"Nchexiao", "Nzhongzuo"}));
  }

  void bundledNoticePageShowsAtStart() {
    QTRY_VERIFY_WITH_TIMEOUT(fixture->pane(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->pane()->url(),
                              QUrl(QStringLiteral("qrc:/qorvex/sslogin/gonggao.html")), 20000);
    QFile notice(QStringLiteral(":/qorvex/sslogin/gonggao.html"));
    QVERIFY(notice.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(notice.readAll());
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(html);
    QVERIFY(title.hasMatch());
    QTRY_COMPARE_WITH_TIMEOUT(fixture->pane()->title(), title.captured(1), 20000);
  }

 private:
  std::unique_ptr<WindowFixture> fixture;
  Tfrmsousuokuang *window = nullptr;
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
