#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <string>

#include "answers.h"
#include "designer/Unitsousuokuang.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "markup/line_list.h"
#include "markup/settings.h"
#include "readers.h"
#include "window_fixture.h"

namespace {

// About `bytes` of HTML lines, the way a person pastes them into the memo.
std::string CustomCodeOfSize(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 128);
  for (int i = 0; text.size() < bytes; ++i) {
    text += "<a href=\"http://shop.example.com/c" + std::to_string(i) + "\"><img src=\"促销.jpg\"/></a>\n";
  }
  return text;
}

std::string HotWords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i ? "|" : "") + std::string(i % 2 ? "连衣裙" : "shirt") + std::to_string(i);
  }
  return text;
}

}  // namespace

class HugeInputTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { PrepareDesignerProcess(); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void fieldsKeepTextsOfAnyLength() {
    WindowFixture f;
    const QString megabyte(1 << 20, QLatin1Char('7'));
    const QList<QLineEdit *> fields =
        f.window.findChild<QWidget *>(QStringLiteral("pnl1"))->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 20);
    for (QLineEdit *field : fields) {
      field->setText(megabyte);
      QCOMPARE(field->text().size(), megabyte.size());
    }
  }

  // One huge input at a time: every hot-word link repeats the shop address,
  // so a huge address with huge hot words makes an output of their product.
  void commandsHandleHugeInputsExactly_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("16 MiB custom code")
        << "mmozidingyi" << QString::fromStdString(CustomCodeOfSize(16u << 20));
    QTest::newRow("10,000 hot words") << "edtreci" << QString::fromStdString(HotWords(10000));
    QTest::newRow("1 MiB shop address")
        << "edtdizhi" << QStringLiteral("http://%1.com").arg(QString(1 << 20, QLatin1Char('a')));
  }
  void commandsHandleHugeInputsExactly() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    WindowFixture f;
    f.set(qPrintable(field), text);

    markup::TSearchBoxSettings settings;
    const markup::SettingsField *setting = markup::FindSettingsField(field.toStdString());
    // The memo gives its lines joined by CR LF.
    settings.*(setting->member) = field == QLatin1String("mmozidingyi")
                                      ? markup::LineListText(text.toStdString())
                                      : text.toStdString();
    const markup::PreviewStart preview = markup::StartPreview(settings);
    const std::string &box = preview.searchBoxCode;

    f.preview();
    QVERIFY(f.boxes.errors.isEmpty());
    QCOMPARE(f.held(), box);
    QCOMPARE(FileBytes(f.previewPath()),
             Bytes(markup::FinishPreview(preview, TestPreviewBackground.toStdString())));

    f.click("btnsousuokuang");
    QCOMPARE(ClipboardBytes(), Bytes(box));
    f.click("btntiqu");
    QCOMPARE(ClipboardBytes(), Bytes(markup::ExtractCode(settings, box)));
    QCOMPARE(f.boxes.confirmations.size(), 2);

    QVERIFY(DoubleClickAndAnswer(f.field("edtsexi"), QColor(0, 0, 255)).isValid());
    QCOMPARE(f.field("edtsexi")->text(), QStringLiteral("#0000FF"));
  }
};

QTEST_MAIN(HugeInputTest)
#include "huge_input_test.moc"
