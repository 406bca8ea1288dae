#include "designer/color_dialog.h"

ColorDialog::ColorDialog(QWidget *owner) : QColorDialog(owner) {
  setObjectName(QStringLiteral("dlgColor1"));
  // Qt's own dialog behaves the same on every platform and can be driven by
  // tests; the native ones cannot.
  setOption(QColorDialog::DontUseNativeDialog);
  // An unused slot in Qt's dialog is white.
  customColors.fill(qRgb(255, 255, 255));
}

bool ColorDialog::pick(const QColor &start) {
  const Customs outside = qtCustoms();
  setQtCustoms(customColors);
  setCurrentColor(start.isValid() ? start : confirmedColor);
  const bool confirmed = exec() == QDialog::Accepted;
  if (confirmed) {
    confirmedColor = selectedColor();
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
