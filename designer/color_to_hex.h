#ifndef DESIGNER_COLOR_TO_HEX_H_
#define DESIGNER_COLOR_TO_HEX_H_

#include <QColor>
#include <QString>

// ColorToHex()
//
// The text a colour field holds for a picked colour: "#" and two uppercase
// hexadecimal digits each for red, green and blue. Alpha plays no part.
//
// Example: ColorToHex(QColor(255, 51, 0)) == "#FF3300",
// ColorToHex(QColor(10, 11, 12)) == "#0A0B0C".
QString ColorToHex(const QColor &color);

// ContrastingText()
//
// Black or white, whichever reads better on `background`: the one with the
// higher contrast ratio against it, by the relative luminance of sRGB.
//
// Example: ContrastingText(QColor(0, 0, 0)) == Qt::white,
// ContrastingText(QColor(204, 204, 204)) == Qt::black.
QColor ContrastingText(const QColor &background);

#endif  // DESIGNER_COLOR_TO_HEX_H_
