// A design saved from the window, given to the generator, must give the same
// bytes as the window: the preview file and both clipboard texts.

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "designer/opening/startup.h"
#include "markup/settings.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// A design that changes every kind of field: a secure address, Chinese text,
// quotes, CR LF lines in the custom code, a border and an image width.
const QList<QPair<const char *, QString>> kDesign = {
    {"edtdizhi", QStringLiteral("https://shop.example.com/https")},
    {"edtgaodu", QStringLiteral(" 40")},
    {"edtguanjianzi", QStringLiteral("连衣裙 \"新款\"")},
    {"edtreci", QStringLiteral("女装|连衣裙 外套|\"a b\"")},
    {"edtrecise", QStringLiteral("#123456")},
    {"cbbxiankuan", QStringLiteral("2")},
    {"edtwenbentukuan", QStringLiteral("$1E")},
    {"edtanniuwenzi", QStringLiteral("搜索")},
    {"mmozidingyi", QStringLiteral("<p>第一行</p>\r\n<img src=\"a.jpg\"/>\r\n")},
    {"edtyoubianju", QStringLiteral("-12")},
    {"edtdingbianju", QStringLiteral("7")},
};

struct Generated {
  int exitCode = -1;
  QByteArray out;
};

Generated RunGenerator(const QStringList &arguments, const QString &directory) {
  QProcess generator;
  generator.setWorkingDirectory(directory);
  generator.start(QStringLiteral(SEARCHBOX_GEN_PATH), arguments);
  if (!generator.waitForFinished(60000)) {
    return {};
  }
  return {generator.exitCode(), generator.readAllStandardOutput()};
}

void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class GeneratorAgreementTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void windowAndGeneratorGiveTheSameBytes() {
    // The product's addresses: the preview file names its background image.
    WindowFixture f{DesignerAddresses()};
    for (const auto &[name, text] : kDesign) {
      f.set(name, text);
    }
    f.fileDialogs.saveAnswers << f.directory.filePath(QStringLiteral("shop.json"));
    f.window.findChild<QAction *>(QStringLiteral("Nbaocun"))->trigger();
    QVERIFY(QFile::exists(f.directory.filePath(QStringLiteral("shop.json"))));

    f.preview();
    f.click("btnsousuokuang");
    const QByteArray searchBox = ClipboardBytes();
    f.click("btntiqu");
    const QByteArray combined = ClipboardBytes();
    QVERIFY(f.boxes.errors.isEmpty());

    const QString directory = f.directory.path();
    const Generated preview = RunGenerator({"--settings", "shop.json", "preview"}, directory);
    QCOMPARE(preview.exitCode, 0);
    QVERIFY(!preview.out.isEmpty());
    QCOMPARE(FileBytes(f.previewPath()), preview.out);

    const Generated box = RunGenerator({"--settings", "shop.json", "search-box"}, directory);
    QCOMPARE(box.exitCode, 0);
    QCOMPARE(searchBox, box.out);

    WriteFile(f.directory.filePath(QStringLiteral("box.html")), box.out);
    const Generated code =
        RunGenerator({"--settings", "shop.json", "--held", "box.html", "combined"}, directory);
    QCOMPARE(code.exitCode, 0);
    QCOMPARE(combined, code.out);
  }
};

QTEST_MAIN(GeneratorAgreementTest)
#include "generator_agreement_test.moc"
