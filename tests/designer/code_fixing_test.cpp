// The check's fixes made in the window: each one step of the design's
// history named for what it does, byte for byte what the fix says, undone
// in one step; 换成网上地址… for a sliced export, and a zone's link.
#include <QAction>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "check/fixes.h"
#include "designer/editing/check_panel.h"
#include "designer/editing/code_checking.h"
#include "designer/editing/code_fixing.h"
#include "designer/opening/startup.h"
#include "window_fixture.h"

namespace {

// Searches the window's whole object tree by object name. An unknown name gives null, which the
// callers dereference unchecked, so the names used here must match those set in the window.
QAction *Action(WindowFixture &f, const char *name) { return f.window.findChild<QAction *>(QLatin1String(name)); }

// The design as the window holds it, the keep-https switch included.
markup::TSearchBoxSettings Design(WindowFixture &f) {
  // The switch is read from its action and laid over the window's settings, so that comparing two
  // designs with == also notices a change of the switch.
  markup::TSearchBoxSettings settings = SettingsOfWindow(&f.window);
  settings.Nbaoliuhttps = Action(f, "Nbaoliuhttps")->isChecked();
  return settings;
}

// The problem of `code` the window's check found, once it has found one.
check::Problem Found(WindowFixture &f, const std::string &code) {
  CodeChecking *checking = f.window.findChild<CodeChecking *>();
  // Searches afresh on each call, since a later check may change the list and leave an older
  // iterator invalid. Comparing with a separate problems().end() relies on problems() returning a
  // reference to one and the same list.
  const auto find = [&] {
    return std::find_if(checking->problems().begin(), checking->problems().end(),
                        [&](const check::Problem &p) { return p.code == code; });
  };
  // Runs the event loop while waiting, for at most 10 seconds. A timeout is not a failure here: a
  // default Problem comes back, so a test that must be sure compares its code.
  if (!QTest::qWaitFor([&] { return find() != checking->problems().end(); }, 10000)) return {};
  return *find();
}

// Looks once at the problems as they stand, without waiting. After an edit these may still be the
// previous check's, so the tests poll it with QTRY_VERIFY_WITH_TIMEOUT.
bool Has(WindowFixture &f, const std::string &code) {
  const std::vector<check::Problem> &problems = f.window.findChild<CodeChecking *>()->problems();
  return std::any_of(problems.begin(), problems.end(), [&](const check::Problem &p) { return p.code == code; });
}

// Answers at once in place of a dialog and keeps what it was asked. With `answer` unset it behaves
// like a cancelled dialog.
class RecordingAddresses : public LocalImageDialogs {
 public:
  std::optional<QStringList> askForAddresses(QWidget *, const QStringList &paths) override {
    // Adds the whole list as one element, so comparing `asked` proves the number of calls as well
    // as the paths of each.
    asked << paths;
    return answer;
  }
  QList<QStringList> asked;
  std::optional<QStringList> answer;
};

// The same for a zone's link: an unset `answer` is a cancelled dialog, and each call leaves one
// shop address in `asked`.
class RecordingLinks : public LinkDialogs {
 public:
  std::optional<ZoneLink> askForLink(QWidget *, const QString &shopAddress) override {
    asked << shopAddress;
    return answer;
  }
  QStringList asked;
  std::optional<ZoneLink> answer;
};

// Carries an href, so it is a zone that needs no link; the tests that use it put their faults
// elsewhere in the block.
const QString kArea = QStringLiteral("<area shape=\"rect\" coords=\"0,0,79,150\" href=\"https://shop.example.com/\">");

// A sliced export of 12 slices: each an image from the tool's folder.
QString TwelveSlices(const QStringList &sources) {
  // Lines end in "\n" here, while the window's settings hold "\r\n"; a test comparing the two
  // converts this text first.
  QString block = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr>\n");
  for (const QString &source : sources) {
    block += QStringLiteral("<td><img src=\"%1\" width=\"79\" height=\"150\" alt=\"\"></td>\n").arg(source);
  }
  return block + QStringLiteral("</tr>\n</table>");
}

// The button at the end of a check list's entry that carries `text`.
QToolButton *EntryButton(WindowFixture &f, const QString &text) {
  CheckPanel *panel = f.window.findChild<CodeChecking *>()->panel();
  for (QToolButton *button : panel->findChildren<QToolButton *>()) {
    // Buttons without a default action are skipped, as they have no text to compare.
    // isVisibleTo(panel) passes over buttons hidden within the panel, yet doesn't depend on the
    // panel itself being on screen.
    if (button->defaultAction() && button->defaultAction()->text() == text && button->isVisibleTo(panel)) return button;
  }
  return nullptr;
}

}  // namespace

class CodeFixingTest : public QObject {
  Q_OBJECT

 public:
  // Qt Test calls this before it creates the application object, which is the place for set-up
  // that must come earlier than that.
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  // Sends QStandardPaths to test locations, so that a run doesn't touch the files of the user's
  // own account.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // `field` is the object name of the input that gets `text`, `code` the problem expected, and
  // `chosen` the index into what fixesFor() returns. The rows therefore depend on the order of the
  // fixes: for map-missing, 0 changes the usemap and 1 the map's name.
  void eachFixIsOneStep_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("chosen");
    // Points to "#Map" while the rows name their map "Map1"; this mismatch is what raises
    // map-missing.
    const QString image = QStringLiteral("<img src=\"https://img.example.com/a.jpg\" usemap=\"#Map\">\n");
    QTest::newRow("map-missing, the usemap") << "mmozidingyi"
                                             << image + QStringLiteral("<map name=\"Map1\">") + kArea + "</map>"
                                             << "map-missing" << 0;
    // The Chinese paragraph stands before the place to be fixed: 中文 is 2 characters in a QString
    // but 6 bytes in UTF-8, so a mix-up of the two offsets would put the fix in the wrong place.
    QTest::newRow("map-missing, the map") << "mmozidingyi"
                                          << QStringLiteral("<p>中文</p>\n") + image + QStringLiteral("<map name=\"Map1\">") +
                                                 kArea + "</map>"
                                          << "map-missing" << 1;
    QTest::newRow("insecure-image, every one")
        << "mmozidingyi"
        << QStringLiteral("<img src=\"http://img.example.com/a.jpg\">\n<img src=\"http://img.example.com/b.jpg\">")
        << "insecure-image" << 1;
    QTest::newRow("insecure-form") << "edtdizhi" << "http://shop.example.com"
                                   << "insecure-form" << 0;
    QTest::newRow("bad-number") << "edtgaodu" << "36px"
                                << "bad-number" << 0;
  }

  void eachFixIsOneStep() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(int, chosen);
    WindowFixture f;
    f.set(field.toLatin1().constData(), text);
    const check::Problem problem = Found(f, code.toStdString());
    QCOMPARE(QString::fromStdString(problem.code), code);
    const markup::TSearchBoxSettings before = Design(f);
    auto *fixing = f.window.findChild<CodeFixing *>();
    const std::vector<check::Fix> fixes = fixing->fixesFor(problem);
    // Ends the test before the indexing below if fewer fixes are offered than the row expects.
    QVERIFY(chosen < static_cast<int>(fixes.size()));
    const check::Fix &fix = fixes[static_cast<std::size_t>(chosen)];
    fixing->apply(fix);
    // The expected design is worked out apart from the window, by applying the same fix to the
    // settings copied beforehand. Equality shows that the window changed what the fix says and
    // nothing else in the design.
    const markup::TSearchBoxSettings fixed = check::ApplyFix(before, fix);
    QVERIFY(Design(f) == fixed);
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 ") + QString::fromStdString(fix.name));
    // A single undo has to bring back the whole design; a fix recorded as two steps would fail
    // here. The redo then restores the fixed design for the last check.
    Action(f, "Nchexiao")->trigger();
    QVERIFY(Design(f) == before);
    Action(f, "Nzhongzuo")->trigger();
    QVERIFY(Design(f) == fixed);
    // Checked again, the problem is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!Has(f, code.toStdString()), 10000);
  }

  // A sliced export's 12 local slices replaced by the 12 addresses pasted,
  // as one step: the check then finds no error; undone, the paths are back.
  void localSlicesReplacedInOneStep() {
    WindowFixture f;
    RecordingAddresses dialogs;
    f.window.setLocalImageDialogs(&dialogs);
    QStringList paths, addresses;
    for (int n = 1; n <= 12; ++n) {
      // Pads the number to two digits, so 1 gives banner_01.jpg and 12 gives banner_12.jpg.
      paths << QStringLiteral("images/banner_%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
      addresses << QStringLiteral("https://img.example.com/imgextra/banner_%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
    }
    // The address and the switch are set before `before` is taken, so undoing the replacement must
    // leave both as they are.
    f.set("edtdizhi", QStringLiteral("https://shop.example.com"));
    Action(f, "Nbaoliuhttps")->trigger();
    f.set("mmozidingyi", TwelveSlices(paths));
    QCOMPARE(QString::fromStdString(Found(f, "local-file").code), QStringLiteral("local-file"));
    const markup::TSearchBoxSettings before = Design(f);

    // Cancelled, nothing changes.
    Action(f, "Nwangzhi")->trigger();
    // One call with all 12 paths in the order of the code; the addresses are matched to the paths
    // by this order.
    QCOMPARE(dialogs.asked, QList<QStringList>({paths}));
    QVERIFY(Design(f) == before);

    dialogs.answer = addresses;
    Action(f, "Nwangzhi")->trigger();
    QCOMPARE(SettingsOfWindow(&f.window).mmozidingyi,
             TwelveSlices(addresses).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString());
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 把 12 张本地图片换成网上地址"));
    QTRY_VERIFY_WITH_TIMEOUT(!Has(f, "local-file"), 10000);
    const std::vector<check::Problem> &left = f.window.findChild<CodeChecking *>()->problems();
    // Only errors are ruled out; problems of a lower severity may remain.
    QVERIFY(std::none_of(left.begin(), left.end(),
                         [](const check::Problem &p) { return p.severity == check::Severity::Error; }));
    Action(f, "Nchexiao")->trigger();
    QVERIFY(Design(f) == before);

    // Fewer addresses: the rest kept.
    dialogs.answer = addresses.mid(0, 5);
    Action(f, "Nwangzhi")->trigger();
    // Addresses go to the first paths in order: slices 1 to 5 get theirs, 6 to 12 keep their local
    // paths.
    QStringList mixed = addresses.mid(0, 5) + paths.mid(5);
    QCOMPARE(SettingsOfWindow(&f.window).mmozidingyi,
             TwelveSlices(mixed).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString());
  }

  // The check's list offers each fix at the end of its entry: clicked, the
  // fix is one step and the list, checked again, no longer has the entry.
  void theListsEntriesOfferTheirFixes() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    RecordingAddresses dialogs;
    f.window.setLocalImageDialogs(&dialogs);
    // Sets up two problems in one block, two local images and a usemap without its map; the height
    // set below adds a third in another field.
    const QString block = QStringLiteral("<img src=\"images/a.jpg\">\n<img src=\"images/b.jpg\">\n"
                                         "<img src=\"https://img.example.com/c.jpg\" usemap=\"#Map\">\n<map name=\"Map1\">") +
                          kArea + QStringLiteral("</map>");
    f.set("mmozidingyi", block);
    f.set("edtgaodu", QStringLiteral("36px"));
    QVERIFY(Found(f, "map-missing").code == "map-missing");
    auto *checking = f.window.findChild<CodeChecking *>();
    checking->showList();
    QVERIFY(EntryButton(f, QStringLiteral("把 <map> 的 name 改成“Map”")));
    QVERIFY(EntryButton(f, QStringLiteral("把搜索框高度“36px”改成“36”")));
    QToolButton *local = EntryButton(f, QStringLiteral("换成网上地址…"));
    QVERIFY(local);
    QToolButton *usemap = EntryButton(f, QStringLiteral("把 usemap 改成“#Map1”"));
    QVERIFY(usemap);
    usemap->click();
    QVERIFY(SettingsOfWindow(&f.window).mmozidingyi.find("usemap=\"#Map1\"") != std::string::npos);
    QCOMPARE(Action(f, "Nchexiao")->text(), QStringLiteral("撤销 把 usemap 改成“#Map1”"));
    // Waits for both the problems and the list, as the button has to go along with the problem it
    // belonged to.
    QTRY_VERIFY_WITH_TIMEOUT(!Has(f, "map-missing") && !EntryButton(f, QStringLiteral("把 usemap 改成“#Map1”")), 10000);

    dialogs.answer = QStringList({QStringLiteral("https://img.example.com/a.jpg"), QStringLiteral("https://img.example.com/b.jpg")});
    // Looked up again instead of using `local`: the list has been refreshed since, and the earlier
    // button may no longer exist.
    EntryButton(f, QStringLiteral("换成网上地址…"))->click();
    // One click on one entry asks for both local images together, in a single call.
    QCOMPARE(dialogs.asked, QList<QStringList>({{QStringLiteral("images/a.jpg"), QStringLiteral("images/b.jpg")}}));
    QTRY_VERIFY_WITH_TIMEOUT(!Has(f, "local-file"), 10000);
    EntryButton(f, QStringLiteral("把搜索框高度“36px”改成“36”"))->click();
    QCOMPARE(f.field("edtgaodu")->text(), QStringLiteral("36"));
    QTRY_VERIFY_WITH_TIMEOUT(!Has(f, "bad-number"), 10000);
  }

  // A zone without a link gets the one the seller gives, asked as for a
  // zone drawn, the shop address to start from.
  void aZoneGetsItsLink() {
    WindowFixture f;
    RecordingLinks links;
    f.window.setLinkDialogs(&links);
    // The first zone has a link and the second has none, so the problem concerns the zone at index
    // 1.
    const QString block = QStringLiteral("<img src=\"https://img.example.com/a.jpg\" usemap=\"#m\">\n<map name=\"m\">\n") +
                          kArea + QStringLiteral("\n<area shape=\"rect\" coords=\"80,0,159,150\">\n</map>");
    f.set("mmozidingyi", block);
    const check::Problem problem = Found(f, "area-no-href");
    auto *fixing = f.window.findChild<CodeFixing *>();
    // Starts at a value no zone has, so that a shower never called is told apart from one called
    // with zone 0.
    int shown = -1;
    std::vector<double> coords;
    fixing->setZoneShower([&](int area, const std::vector<double> &at) {
      shown = area;
      coords = at;
    });
    // `answer` is still unset, so this is the cancelled case: linkZone() returns false and leaves
    // the code alone, but has already shown the zone and asked once.
    QVERIFY(!fixing->linkZone(problem));
    QCOMPARE(links.asked, QStringList({f.field("edtdizhi")->text()}));
    QCOMPARE(shown, 1);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(coords, (std::vector<double>{80, 0, 159, 150}));
    QCOMPARE(SettingsOfWindow(&f.window).mmozidingyi, QString(block).replace("\n", "\r\n").toStdString());

    links.answer = ZoneLink{QStringLiteral("https://shop.example.com/new.htm"), QString()};
    QVERIFY(fixing->linkZone(problem));
    // The href and target are expected right after the coords of the second zone, with the rest of
    // the block unchanged. replace() works in place, hence the copy of `block`.
    QCOMPARE(QString::fromStdString(SettingsOfWindow(&f.window).mmozidingyi),
             QString(block)
                 .replace(QStringLiteral("coords=\"80,0,159,150\">"),
                          QStringLiteral("coords=\"80,0,159,150\" href=\"https://shop.example.com/new.htm\" target=\"_blank\">"))
                 .replace("\n", "\r\n"));
    // Both attributes were written as one step, so one undo removes them together.
    Action(f, "Nchexiao")->trigger();
    QCOMPARE(SettingsOfWindow(&f.window).mmozidingyi, QString(block).replace("\n", "\r\n").toStdString());
  }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(CodeFixingTest)
#include "code_fixing_test.moc"
