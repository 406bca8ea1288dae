#include "designer/color_dialog.h"

ColorDialog::ColorDialog(QWidget *owner) : QColorDialog(owner) {
  setObjectName(QStringLiteral("dlgColor1"));
  // Qt's own dialog behaves the same on every platform and can be driven by
  // tests; the native ones cannot.
  setOption(QColorDialog::DontUseNativeDialog);
  // An unused slot in Qt's dialog is white.
  custom_.fill(qRgb(255, 255, 255));
}

bool ColorDialog::pick() {
  const Customs outside = QtCustoms();
  SetQtCustoms(custom_);
  setCurrentColor(color_);
  const bool confirmed = exec() == QDialog::Accepted;
  if (confirmed) {
    color_ = selectedColor();
    custom_ = QtCustoms();
  }
  SetQtCustoms(outside);
  return confirmed;
}

ColorDialog::Customs ColorDialog::QtCustoms() {
  Customs colors;
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    colors[static_cast<std::size_t>(i)] = QColorDialog::customColor(i).rgb();
  }
  return colors;
}

void ColorDialog::SetQtCustoms(const Customs &colors) {
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(i, QColor::fromRgb(colors[static_cast<std::size_t>(i)]));
  }
}
