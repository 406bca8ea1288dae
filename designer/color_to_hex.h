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

#endif  // DESIGNER_COLOR_TO_HEX_H_
