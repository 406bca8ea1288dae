#include "check/image_maps.h"

#include <algorithm>
#include <string>

namespace check {

namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: a sign, digits, a fraction; at least one digit.
std::optional<double> Number(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0 || at != text.size()) return std::nullopt;
  // Digits alone: the value is read without the locale's decimal point.
  double value = 0;
  double scale = 0;
  for (char c : text) {
    if (c == '.') {
      scale = 1;
    } else if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      scale *= 10;
    }
  }
  if (scale > 1) value /= scale;
  return text[0] == '-' ? -value : value;
}

}  // namespace

Shape ShapeOf(std::optional<std::string_view> value) {
  if (!value) return Shape::Rect;
  std::string lowered(*value);
  for (char &c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lowered == "circle" || lowered == "circ") return Shape::Circle;
  if (lowered == "poly" || lowered == "polygon") return Shape::Poly;
  if (lowered == "default") return Shape::Default;
  return Shape::Rect;
}

std::optional<std::vector<double>> ParseCoords(std::string_view coords) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at < coords.size()) {
    while (at < coords.size() && IsSeparator(coords[at])) ++at;
    const std::size_t from = at;
    while (at < coords.size() && !IsSeparator(coords[at])) ++at;
    if (from == at) break;
    const std::optional<double> number = Number(coords.substr(from, at - from));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

bool CoordsFit(Shape shape, std::size_t count) {
  switch (shape) {
    case Shape::Rect:
      return count == 4;
    case Shape::Circle:
      return count == 3;
    case Shape::Poly:
      return count >= 6 && count % 2 == 0;
    case Shape::Default:
      return true;
  }
  return true;
}

Extent AreaExtent(Shape shape, const std::vector<double> &coords) {
  if (shape == Shape::Circle && coords.size() >= 3) {
    return {coords[0] - coords[2], coords[1] - coords[2], coords[0] + coords[2], coords[1] + coords[2]};
  }
  if (coords.size() < 2) return {};
  Extent extent{coords[0], coords[1], coords[0], coords[1]};
  for (std::size_t at = 0; at + 1 < coords.size(); at += 2) {
    extent.left = std::min(extent.left, coords[at]);
    extent.right = std::max(extent.right, coords[at]);
    extent.top = std::min(extent.top, coords[at + 1]);
    extent.bottom = std::max(extent.bottom, coords[at + 1]);
  }
  return extent;
}

}  // namespace check
