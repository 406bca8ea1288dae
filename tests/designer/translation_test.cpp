#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "answers.h"
#include "designer/opening/startup.h"
#include "markup/read_integer.h"
#include "window_fixture.h"

// On a Chinese system, Qt's own texts around the window are Chinese; the
// window's own messages stay exactly as they are.
class TranslationTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() {
    PrepareDesignerProcess();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  }

 private slots:
  void initTestCase() { SetUpDesignerApplication(); }

  void errorBoxButtonIsChinese() {
    WindowFixture f;
    f.useRealBoxes();
    f.set("edtgaodu", QStringLiteral("abc"));
    const AnsweredBox box = AnswerMessageBox([&] { f.preview(); });
    QVERIFY(box.seen);
    QCOMPARE(box.okText, QStringLiteral("确定"));
    QCOMPARE(box.text, QString::fromStdString(markup::InvalidIntegerMessage("abc")) + QLatin1Char('.'));
  }

  void colourDialogButtonsAreChinese() {
    WindowFixture f;
    QStringList captions;
    AnswerColorDialog([&] { QTest::mouseDClick(f.field("edtsexi"), Qt::LeftButton); }, QColor(),
                      [&](QColorDialog *dialog) {
                        for (QAbstractButton *button :
                             dialog->findChild<QDialogButtonBox *>()->buttons()) {
                          captions << button->text();
                        }
                      });
    QVERIFY2(captions.contains(QStringLiteral("确定")), qPrintable(captions.join(',')));
    QVERIFY2(captions.contains(QStringLiteral("取消")), qPrintable(captions.join(',')));
  }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
