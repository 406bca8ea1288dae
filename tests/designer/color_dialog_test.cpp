#include <QColorDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "answers.h"

namespace {

const QRgb kEmptySlot = qRgb(255, 255, 255);

// Runs the dialog, answered with `choice` (cancelled when it is invalid)
// after `during` has seen it open; gives what pick() returned.
bool Pick(ColorDialog &dialog, const QColor &choice,
          const std::function<void(QColorDialog *)> &during = {}) {
  bool confirmed = false;
  AnswerColorDialog([&] { confirmed = dialog.pick(); }, choice, during);
  return confirmed;
}

}  // namespace

class ColorDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt saves its application-wide custom colours at exit; keep the test's
  // away from the user's settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void colorToHex_data();
  void colorToHex();
  void startsAtBlackWithEmptyCustomColors();
  void confirmedColorIsPreselectedNextTime();
  void cancelChangesNothing();
  void customColorsSurviveOnlyAConfirmedRun();
};

void ColorDialogTest::colorToHex_data() {
  QTest::addColumn<QColor>("color");
  QTest::addColumn<QString>("text");
  QTest::newRow("red 255 green 51 blue 0") << QColor(255, 51, 0) << "#FF3300";
  QTest::newRow("channels below 16") << QColor(10, 11, 12) << "#0A0B0C";
  QTest::newRow("one two three") << QColor(1, 2, 3) << "#010203";
  QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
  QTest::newRow("white") << QColor(255, 255, 255) << "#FFFFFF";
  QTest::newRow("pure red") << QColor(255, 0, 0) << "#FF0000";
  QTest::newRow("alpha ignored") << QColor(171, 205, 239, 16) << "#ABCDEF";
}

void ColorDialogTest::colorToHex() {
  QFETCH(QColor, color);
  QFETCH(QString, text);
  QCOMPARE(ColorToHex(color), text);
}

void ColorDialogTest::startsAtBlackWithEmptyCustomColors() {
  QWidget owner;
  ColorDialog dialog(&owner);
  QCOMPARE(dialog.objectName(), QStringLiteral("dlgColor1"));
  QCOMPARE(dialog.parent(), &owner);
  QColor preselected;
  QList<QRgb> shownCustoms;
  QVERIFY(!Pick(dialog, QColor(), [&](QColorDialog *open) {
    preselected = open->currentColor();
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
      shownCustoms << QColorDialog::customColor(i).rgb();
    }
  }));
  QCOMPARE(preselected, QColor(Qt::black));
  QCOMPARE(shownCustoms, QList<QRgb>(16, kEmptySlot));
}

void ColorDialogTest::confirmedColorIsPreselectedNextTime() {
  QWidget owner;
  ColorDialog dialog(&owner);
  QVERIFY(Pick(dialog, QColor(12, 34, 56)));
  QCOMPARE(dialog.color(), QColor(12, 34, 56));

  QColor preselected;
  QVERIFY(!Pick(dialog, QColor(), [&](QColorDialog *open) { preselected = open->currentColor(); }));
  QCOMPARE(preselected, QColor(12, 34, 56));
}

void ColorDialogTest::cancelChangesNothing() {
  QWidget owner;
  ColorDialog dialog(&owner);
  QVERIFY(Pick(dialog, QColor(200, 0, 0)));

  QVERIFY(!Pick(dialog, QColor(), [](QColorDialog *open) { open->setCurrentColor(QColor(0, 0, 200)); }));
  QCOMPARE(dialog.color(), QColor(200, 0, 0));
}

void ColorDialogTest::customColorsSurviveOnlyAConfirmedRun() {
  const QColor outsider(1, 1, 1);
  const QColor outsideSlot1 = QColorDialog::customColor(1);
  QColorDialog::setCustomColor(5, outsider);

  QWidget owner;
  ColorDialog dialog(&owner);
  QVERIFY(!Pick(dialog, QColor(), [](QColorDialog *) { QColorDialog::setCustomColor(0, Qt::red); }));
  QCOMPARE(dialog.customColorAt(0), kEmptySlot);

  QVERIFY(Pick(dialog, QColor(Qt::green), [](QColorDialog *) { QColorDialog::setCustomColor(1, Qt::blue); }));
  QCOMPARE(dialog.customColorAt(0), kEmptySlot);
  QCOMPARE(dialog.customColorAt(1), QColor(Qt::blue).rgb());
  QCOMPARE(dialog.customColorAt(5), kEmptySlot);

  QRgb shownSlot1 = 0;
  QVERIFY(!Pick(dialog, QColor(), [&](QColorDialog *) { shownSlot1 = QColorDialog::customColor(1).rgb(); }));
  QCOMPARE(shownSlot1, QColor(Qt::blue).rgb());

  // Outside a run, Qt's application-wide slots are what they were, so Qt
  // saves nothing of the dialog's at exit.
  QCOMPARE(QColorDialog::customColor(5), outsider);
  QCOMPARE(QColorDialog::customColor(1), outsideSlot1);
}

QTEST_MAIN(ColorDialogTest)
#include "color_dialog_test.moc"
