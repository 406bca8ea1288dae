#include "designer/color_to_hex.h"

QString ColorToHex(const QColor &color) {
  const QRgb rgb = color.rgb();
  return QString::asprintf("#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
}
