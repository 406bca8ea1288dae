#include <QLabel>
#include <QTest>

#include "designer/pane_host/pane_module_loader.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "readers.h"
#include "window_fixture.h"

// Without the browser pane's module the window still does its work: the
// preview file, both extractions; the pane says why it stays empty.
class PaneModuleMissingTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void windowWorksAndThePaneSaysWhy() {
    WindowFixture f(TestAddresses(), WindowFixture::Show::Later);
    const QString missing = f.directory.filePath(QStringLiteral("no-module-here"));
    UsePaneModuleFrom(missing);
    f.window.show();

    auto *why = f.window.findChild<QLabel *>(QStringLiteral("wb1Unavailable"));
    QTRY_VERIFY_WITH_TIMEOUT((why = f.window.findChild<QLabel *>(QStringLiteral("wb1Unavailable"))), 10000);
    QVERIFY(why->isVisible());
    QVERIFY2(why->text().contains(QDir::toNativeSeparators(missing)), qPrintable(why->text()));
    QVERIFY(!f.pane());

    f.preview();
    QVERIFY(f.boxes.errors.isEmpty());
    const markup::PreviewStart preview = markup::StartPreview(markup::TSearchBoxSettings());
    QCOMPARE(FileBytes(f.previewPath()),
             Bytes(markup::FinishPreview(preview, TestPreviewBackground.toStdString())));
    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(preview.searchBoxCode));
    f.click("btntiqu");
    QCOMPARE(ClipboardBytes(), Bytes(markup::ExtractCode(markup::TSearchBoxSettings(), preview.searchBoxCode)));
    QCOMPARE(f.boxes.confirmations.size(), 2);
  }
};

QTEST_MAIN(PaneModuleMissingTest)
#include "pane_module_missing_test.moc"
