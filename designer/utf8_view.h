#ifndef DESIGNER_UTF8_VIEW_H_
#define DESIGNER_UTF8_VIEW_H_

#include <QString>

#include <string_view>

// FromUtf8View()
//
// A UTF-8 text of the libraries (a field name, an address) as a QString.
inline QString FromUtf8View(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

#endif  // DESIGNER_UTF8_VIEW_H_
