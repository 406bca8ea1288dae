#include "designer/color_to_hex.h"

#include <cmath>

QString ColorToHex(const QColor &color) {
  const QRgb rgb = color.rgb();
  return QString::asprintf("#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
}

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

QColor ContrastingText(const QColor &background) {
  const QRgb rgb = background.rgb();
  const double luminance = 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
  // Contrast ratios (L1 + 0.05) / (L2 + 0.05) against white and black.
  const double withWhite = 1.05 / (luminance + 0.05);
  const double withBlack = (luminance + 0.05) / 0.05;
  return withWhite > withBlack ? QColor(Qt::white) : QColor(Qt::black);
}
