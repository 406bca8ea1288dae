#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>

#include "answers.h"
#include "design/design_file.h"
#include "designer/session/design_files.h"
#include "designer/session/kept_designs.h"
#include "designer/opening/startup.h"
#include "file_size_limit.h"
#include "markup/settings.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// A design unlike the defaults in every kind of field, its colour fields
// holding a hexadecimal colour, a colour name and a text that is no colour.
markup::TSearchBoxSettings SomeDesign() {
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = "http://shop.example.com";
  settings.edtguanjianzi = "连衣裙 \"新款\"";
  settings.edtsexi = "#123456";
  settings.edtrecise = "red";
  settings.edtwenbense = "no colour";
  settings.cbbxiankuan = "2";
  settings.edtreci = "女装|外套";
  settings.mmozidingyi = "<p>第一行</p>\r\n<p>二</p>\r\n";
  settings.edtyoubianju = "12";
  return settings;
}

void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void ExpectFields(const QWidget *window, const markup::TSearchBoxSettings &expected) {
  const markup::TSearchBoxSettings shown = SettingsOfWindow(window);
  for (const markup::SettingsField &field : markup::SettingsFields) {
    QVERIFY2(shown.*field.member == expected.*field.member, field.name.data());
  }
}

QString Title(const QString &name) { return name + QStringLiteral("[*] - 店铺搜索框设计器"); }

QAction *Entry(Tfrmsousuokuang &window, const char *name) {
  return window.findChild<QAction *>(QLatin1String(name));
}

QList<KeptDesigns::Entry> KeptEntries() { return KeptDesigns(KeptDesigns::Folder()).list(); }

// The entries of the recent designs' menu, as the user opens it.
QStringList RecentEntries(Tfrmsousuokuang &window) {
  auto *menu = window.findChild<QMenu *>(QStringLiteral("Nzuijin"));
  emit menu->aboutToShow();
  QStringList texts;
  for (QAction *entry : menu->actions()) {
    texts << entry->text();
  }
  return texts;
}

}  // namespace

class DesignCommandsTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void theMenuAfterTheInformationEntries() {
    WindowFixture f;
    QStringList texts, shortcuts;
    for (const char *name : {"Nxinjian", "Ndakai", "Nbaocun", "Nlingcun", "Ntuichu"}) {
      texts << Entry(f.window, name)->text();
      shortcuts << Entry(f.window, name)->shortcut().toString();
    }
    QCOMPARE(texts, QStringList({"新建", "打开…", "保存", "另存为…", "退出"}));
    QCOMPARE(shortcuts, QStringList({"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q"}));
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("未命名")));
    QVERIFY(!f.window.isWindowModified());
  }

  void openFillsEveryFieldAndPaintsTheColours() {
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("shop.sbdesign"));
    WriteBytes(path, Bytes(design::DesignText(SomeDesign())));
    f.fileDialogs.openAnswers << path;
    Entry(f.window, "Ndakai")->trigger();

    QVERIFY(f.boxes.errors.isEmpty());
    ExpectFields(&f.window, SomeDesign());
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("shop.sbdesign")));
    QVERIFY(!f.window.isWindowModified());
    QVERIFY(f.fileDialogs.filters.first().contains(QStringLiteral("*.sbdesign")));
    QCOMPARE(f.field("edtsexi")->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    // The code stays readable on the dark swatch.
    QCOMPARE(f.field("edtsexi")->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(f.field("edtrecise")->palette().color(QPalette::Base), QColor(Qt::red));
    // Not a colour: the field looks as the form draws it.
    WindowFixture fresh;
    QCOMPARE(f.field("edtwenbense")->palette().color(QPalette::Base),
             fresh.field("edtwenbense")->palette().color(QPalette::Base));

    f.set("edtgaodu", QStringLiteral("40"));
    QVERIFY(f.window.isWindowModified());
    Entry(f.window, "Nxinjian")->trigger();
    QCOMPARE(f.boxes.questions.size(), 1);  // cancelled: nothing changes
    QCOMPARE(f.field("edtgaodu")->text(), QStringLiteral("40"));
    f.boxes.saveAnswers << SaveChoice::Discard;
    Entry(f.window, "Nxinjian")->trigger();
    ExpectFields(&f.window, markup::TSearchBoxSettings());
    // Back to the defaults, the colour fields look as at the start.
    for (const char *name : {"edtsexi", "edtrecise", "edtwenbense"}) {
      QCOMPARE(f.field(name)->palette().color(QPalette::Base),
               fresh.field(name)->palette().color(QPalette::Base));
    }
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("未命名")));
    QVERIFY(!f.window.isWindowModified());
  }

  // A file the generator refuses is refused with the generator's reason, and
  // nothing in the window changes.
  void aBadFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown field") << QByteArray(R"({"edtgaodu": "40", "edtgaodou": "41"})");
    QTest::newRow("not a string") << QByteArray(R"({"edtreci": ["a"]})");
    QTest::newRow("not JSON") << QByteArray("{\"edtreci\": \"a\",}");
    QTest::newRow("not UTF-8") << QByteArray("{\"edtreci\": \"\xC3(\"}");
  }
  void aBadFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    f.set("edtgaodu", QStringLiteral("45"));
    const markup::TSearchBoxSettings before = SettingsOfWindow(&f.window);
    const QString path = f.directory.filePath(QStringLiteral("bad.sbdesign"));
    WriteBytes(path, bytes);
    f.window.openDesignFile(path);
    // Unsaved changes to a new design: the question comes first.
    QCOMPARE(f.boxes.questions.size(), 1);
    f.boxes.saveAnswers << SaveChoice::Discard;
    f.window.openDesignFile(path);

    QProcess generator;
    generator.start(QStringLiteral(SEARCHBOX_GEN_PATH), {"--settings", path, "search-box"});
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(generator.exitCode(), 2);
    QString reason = QString::fromUtf8(generator.readAllStandardError()).trimmed();
    QVERIFY(reason.startsWith(QStringLiteral("searchbox-gen: ")));
    reason.remove(0, 15);
    // The seller reads what to do; the generator's reason is in the details.
    QVERIFY(f.boxes.errors.isEmpty());
    QCOMPARE(f.boxes.problems.size(), 1);
    QCOMPARE(f.boxes.problems[0].text,
             QStringLiteral("设计文件“bad.sbdesign”打不开：它已损坏，或者不是本程序保存的设计。请打开用本程序保存的设计文件。"));
    QCOMPARE(f.boxes.problems[0].details, reason);
    ExpectFields(&f.window, before);
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("未命名")));
    QVERIFY(f.window.isWindowModified());
  }

  void saveAsThenSaveWriteTheDesignFile() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.set("edtreci", QStringLiteral("连衣裙|外套"));
    f.set("mmozidingyi", QStringLiteral("<p>a</p>\n<p>b</p>"));
    const QString path = f.directory.filePath(QStringLiteral("spring"));
    f.fileDialogs.saveAnswers << path;
    QTest::keySequence(&f.window, QKeySequence(QStringLiteral("Ctrl+S")));

    // A name without extension gets the design files' one.
    const QString saved = path + QStringLiteral(".sbdesign");
    QCOMPARE(FileBytes(saved), Bytes(design::DesignText(SettingsOfWindow(&f.window))));
    QVERIFY(f.fileDialogs.suggested.first().endsWith(QStringLiteral("未命名.sbdesign")));
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("spring.sbdesign")));
    QVERIFY(!f.window.isWindowModified());

    f.set("edtgaodu", QStringLiteral("50"));
    QVERIFY(f.window.isWindowModified());
    QTest::keySequence(&f.window, QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(f.fileDialogs.suggested.size(), 1);  // no dialog the second time
    QCOMPARE(FileBytes(saved), Bytes(design::DesignText(SettingsOfWindow(&f.window))));
    QVERIFY(!f.window.isWindowModified());

    const QString copy = f.directory.filePath(QStringLiteral("copy.json"));
    f.fileDialogs.saveAnswers << copy;
    QTest::keySequence(&f.window, QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(f.fileDialogs.suggested.last(), saved);
    QCOMPARE(FileBytes(copy), FileBytes(saved));
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("copy.json")));
    QVERIFY(f.boxes.errors.isEmpty());
  }

  // A save that cannot finish reports why, leaves the old file whole and the
  // design still marked as changed.
  void aFailedSaveLeavesTheOldFileWhole_data() {
    QTest::addColumn<bool>("toAFolder");
    QTest::newRow("the disk is full") << false;
    QTest::newRow("the name is a folder") << true;
  }
  void aFailedSaveLeavesTheOldFileWhole() {
    QFETCH(bool, toAFolder);
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("shop.sbdesign"));
    WriteBytes(path, Bytes(design::DesignText(SomeDesign())));
    f.window.openDesignFile(path);
    f.set("mmozidingyi", QString(4000, QLatin1Char('x')));
    if (toAFolder) {
      QVERIFY(QDir(f.directory.path()).mkdir(QStringLiteral("folder.sbdesign")));
      f.fileDialogs.saveAnswers << f.directory.filePath(QStringLiteral("folder.sbdesign"));
      Entry(f.window, "Nlingcun")->trigger();
    } else {
      QVERIFY(WithFileSizeLimit(1000, [&] { Entry(f.window, "Nbaocun")->trigger(); }));
    }
    QCOMPARE(f.boxes.problems.size(), 1);
    const QString name = toAFolder ? QStringLiteral("folder.sbdesign") : QStringLiteral("shop.sbdesign");
    QVERIFY2(f.boxes.problems[0].text.startsWith(QStringLiteral("设计没有保存到“%1”。").arg(name)),
             qPrintable(f.boxes.problems[0].text));
    QVERIFY(f.boxes.problems[0].details.startsWith(QDir::toNativeSeparators(f.directory.filePath(name)) + '\n'));
    QCOMPARE(FileBytes(path), Bytes(design::DesignText(SomeDesign())));
    QCOMPARE(QDir(f.directory.path()).entryList(QDir::Files), QStringList({"shop.sbdesign"}));
    QVERIFY(f.window.isWindowModified());
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("shop.sbdesign")));
  }

  void recentDesignsMostRecentFirstAndAMissingOneRemoved() {
    WindowFixture f;
    QStringList paths;
    for (int i = 1; i <= 9; ++i) {
      paths << f.directory.filePath(QStringLiteral("d%1.sbdesign").arg(i));
      WriteBytes(paths.last(), Bytes(design::DesignText(markup::TSearchBoxSettings())));
      f.window.openDesignFile(paths.last());
    }
    QStringList expected;
    for (int i = 9; i >= 2; --i) {
      expected << QStringLiteral("&%1 d%2.sbdesign").arg(10 - i).arg(i);
    }
    QTRY_COMPARE(RecentEntries(f.window), expected);
    // The folder in the entry's tip.
    for (QAction *entry : f.window.findChild<QMenu *>(QStringLiteral("Nzuijin"))->actions()) {
      QCOMPARE(entry->toolTip(), QDir::toNativeSeparators(f.directory.path()));
    }

    // Remembered between runs.
    Tfrmsousuokuang next(TestAddresses());
    next.show();
    QTRY_COMPARE(RecentEntries(next), expected);

    QVERIFY(QFile::remove(paths[4]));  // d5
    auto *menu = f.window.findChild<QMenu *>(QStringLiteral("Nzuijin"));
    emit menu->aboutToShow();
    menu->actions().at(4)->trigger();
    QCOMPARE(f.boxes.problems.size(), 1);
    QVERIFY(f.boxes.problems[0].text.contains(QStringLiteral("“d5.sbdesign”")));
    QCOMPARE(f.boxes.problems[0].details, QDir::toNativeSeparators(paths[4]));
    QTRY_VERIFY(!RecentEntries(f.window).join('\n').contains(QStringLiteral("d5.sbdesign")));
    QCOMPARE(RecentEntries(f.window).size(), 7);

    emit menu->aboutToShow();
    menu->actions().at(1)->trigger();  // d8
    QCOMPARE(f.window.windowTitle(), Title(QStringLiteral("d8.sbdesign")));
  }

  // The dialogs start where the work is: the design's folder, else the
  // folder used last.
  void fileDialogsStartInTheDesignsFolder() {
    WindowFixture f;
    QVERIFY(QDir(f.directory.path()).mkdir(QStringLiteral("shop")));
    const QString folder = f.directory.filePath(QStringLiteral("shop"));
    const QString path = folder + QStringLiteral("/a.sbdesign");
    WriteBytes(path, Bytes(design::DesignText(markup::TSearchBoxSettings())));
    f.window.openDesignFile(path);
    Entry(f.window, "Ndakai")->trigger();
    Entry(f.window, "Nlingcun")->trigger();
    QCOMPARE(f.fileDialogs.folders.last(), folder);
    QCOMPARE(f.fileDialogs.suggested.last(), path);

    Entry(f.window, "Nxinjian")->trigger();
    Entry(f.window, "Ndakai")->trigger();
    Entry(f.window, "Nlingcun")->trigger();
    QCOMPARE(f.fileDialogs.folders.last(), folder);
    QCOMPARE(f.fileDialogs.suggested.last(), folder + QStringLiteral("/未命名.sbdesign"));
    QVERIFY(f.boxes.errors.isEmpty());
    QVERIFY(f.boxes.problems.isEmpty());
  }

  // By the window's close button, or by 设计 › 退出, which closes it so.
  void closingWithChangesAsks_data() {
    QTest::addColumn<bool>("quit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("保存") << false << int(SaveChoice::Save) << true << true;
    QTest::newRow("不保存") << false << int(SaveChoice::Discard) << true << false;
    QTest::newRow("取消") << false << int(SaveChoice::Cancel) << false << false;
    QTest::newRow("退出, 保存") << true << int(SaveChoice::Save) << true << true;
    QTest::newRow("退出, 取消") << true << int(SaveChoice::Cancel) << false << false;
  }
  void closingWithChangesAsks() {
    QFETCH(bool, quit);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("shop.sbdesign"));
    WriteBytes(path, Bytes(design::DesignText(SomeDesign())));
    f.window.openDesignFile(path);
    QVERIFY(f.window.close());  // unchanged: no question
    QVERIFY(f.boxes.questions.isEmpty());

    WindowFixture g;
    g.window.openDesignFile(path);
    g.set("edtgaodu", QStringLiteral("60"));
    const markup::TSearchBoxSettings changed = SettingsOfWindow(&g.window);
    g.boxes.saveAnswers << SaveChoice(answer);
    if (quit) {
      Entry(g.window, "Ntuichu")->trigger();
    } else {
      QCOMPARE(g.window.close(), closes);
    }
    QCOMPARE(g.boxes.questions.size(), 1);
    QCOMPARE(g.boxes.questions[0].text, QStringLiteral("设计“shop.sbdesign”已修改，是否保存？"));
    QCOMPARE(g.window.isVisible(), !closes);
    QCOMPARE(FileBytes(path), Bytes(design::DesignText(written ? changed : SomeDesign())));
    QVERIFY(KeptEntries().isEmpty());
  }

  void theQuestionHasThreeButtons() {
    WindowFixture f;
    f.useRealBoxes();
    const QString path = f.directory.filePath(QStringLiteral("shop.sbdesign"));
    WriteBytes(path, Bytes(design::DesignText(SomeDesign())));
    f.window.openDesignFile(path);
    f.set("edtgaodu", QStringLiteral("60"));
    const AnsweredBox box = AnswerMessageBox([&] { f.window.close(); }, QMessageBox::Cancel);
    QVERIFY(box.seen);
    QStringList buttons = box.buttonTexts;
    buttons.sort();
    QStringList expected = {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
    expected.sort();
    QCOMPARE(buttons, expected);
    QCOMPARE(box.caption, QStringLiteral("提示信息"));
    QVERIFY(f.window.isVisible());
  }

  // A design that never had a file is kept at close and offered at the next
  // start, which still starts with the defaults; opened, it goes on as it
  // was kept, unmodified, and stays kept.
  void anUnsavedDesignIsKeptForTheNextStart() {
    {
      // The defaults are not kept.
      WindowFixture plain;
      QVERIFY(plain.window.close());
      QVERIFY(KeptEntries().isEmpty());
    }
    markup::TSearchBoxSettings kept;
    {
      WindowFixture f;
      f.set("edtreci", QStringLiteral("保留的热词"));
      f.set("cbbxiankuan", QStringLiteral("3"));
      f.set("mmozidingyi", QStringLiteral("<p>春&amp;夏</p>"));
      kept = SettingsOfWindow(&f.window);
      QVERIFY(f.window.close());
      QVERIFY(f.boxes.questions.isEmpty());
    }
    QCOMPARE(KeptEntries().size(), 1);
    // The next start, in the same settings.
    Tfrmsousuokuang next(TestAddresses());
    RecordingMessageBoxes boxes;
    next.setMessageBoxes(&boxes);
    next.show();
    ExpectFields(&next, markup::TSearchBoxSettings());
    QTRY_VERIFY(RecentEntries(next).value(0).startsWith(QStringLiteral("未保存的设计（")));
    // Told apart by its words, their ampersand shown as one.
    QVERIFY2(RecentEntries(next).value(0).endsWith(QStringLiteral(" · 春&&夏")), qPrintable(RecentEntries(next).value(0)));
    next.findChild<QMenu *>(QStringLiteral("Nzuijin"))->actions().first()->trigger();
    ExpectFields(&next, kept);
    QCOMPARE(next.windowTitle(), Title(QStringLiteral("未命名")));
    QVERIFY(!next.isWindowModified());
    QCOMPARE(KeptDesigns(KeptDesigns::Folder()).list().size(), 0);  // held by the window
    // Replaced unchanged, it asks nothing and is on offer again.
    Entry(next, "Nxinjian")->trigger();
    QVERIFY(boxes.questions.isEmpty());
    QTRY_VERIFY(RecentEntries(next).value(0).startsWith(QStringLiteral("未保存的设计（")));
    QVERIFY(next.close());
    QCOMPARE(KeptEntries().size(), 1);
  }

  // Two windows, each with a design never saved: closing one after the
  // other keeps both, and a new design started and closed keeps a third.
  void twoWindowsClosingBothKeepTheirs() {
    WindowFixture f;
    Tfrmsousuokuang second(TestAddresses());
    second.show();
    f.set("edtreci", QStringLiteral("第一个"));
    second.findChild<QLineEdit *>(QStringLiteral("edtreci"))->setText(QStringLiteral("第二个"));
    QVERIFY(second.close());
    QCOMPARE(KeptEntries().size(), 1);
    f.boxes.saveAnswers << SaveChoice::Discard;
    Entry(f.window, "Nxinjian")->trigger();  // asks: this one is not kept yet
    f.set("edtreci", QStringLiteral("第三个"));
    QVERIFY(f.window.close());
    QStringList kept;
    for (const KeptDesigns::Entry &entry : KeptEntries()) {
      kept << QString::fromStdString(ReadDesignFile(entry.path).edtreci);
    }
    QCOMPARE(kept, QStringList({QStringLiteral("第三个"), QStringLiteral("第二个")}));
  }

  void aDroppedDesignFileOpens() {
    WindowFixture f;
    const QString path = f.directory.filePath(QStringLiteral("dropped.sbdesign"));
    WriteBytes(path, Bytes(design::DesignText(SomeDesign())));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QLineEdit *target = f.field("edtgaodu");
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QTRY_COMPARE(f.window.windowTitle(), Title(QStringLiteral("dropped.sbdesign")));
    ExpectFields(&f.window, SomeDesign());
    QCOMPARE(target->text(), QString::fromStdString(SomeDesign().edtgaodu));
  }
};

QTEST_MAIN(DesignCommandsTest)
#include "design_commands_test.moc"
