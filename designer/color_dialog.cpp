#include "designer/color_dialog.h"

#include <QColorDialog>

ColorDialog::ColorDialog(QWidget *owner) : QObject(owner), owner(owner) {
  setObjectName(QStringLiteral("dlgColor1"));
  // An unused slot in Qt's dialog is white.
  customColors.fill(qRgb(255, 255, 255));
}

bool ColorDialog::pick(const QColor &start) {
  if (!dialog) {
    dialog = new QColorDialog(owner);
    dialog->setObjectName(objectName());
    // Qt's own dialog behaves the same on every platform and can be driven
    // by tests; the native ones cannot.
    dialog->setOption(QColorDialog::DontUseNativeDialog);
  }
  const Customs outside = qtCustoms();
  setQtCustoms(customColors);
  dialog->setCurrentColor(start.isValid() ? start : confirmedColor);
  const bool confirmed = dialog->exec() == QDialog::Accepted;
  if (confirmed) {
    confirmedColor = dialog->selectedColor();
    customColors = qtCustoms();
  }
  setQtCustoms(outside);
  return confirmed;
}

ColorDialog::Customs ColorDialog::qtCustoms() {
  Customs colors;
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    colors[static_cast<std::size_t>(i)] = QColorDialog::customColor(i).rgb();
  }
  return colors;
}

void ColorDialog::setQtCustoms(const Customs &colors) {
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(i, QColor::fromRgb(colors[static_cast<std::size_t>(i)]));
  }
}
