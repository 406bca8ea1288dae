#include "box_bridge.h"

#include <utility>

namespace {

bool AllNumbers(const QJsonArray &numbers, qsizetype count) {
  if (numbers.size() != count) {
    return false;
  }
  for (const QJsonValue &number : numbers) {
    if (!number.isDouble()) {
      return false;
    }
  }
  return true;
}

// The number called `name`, when `drop` has one.
bool Take(const QJsonObject &drop, const char *name, double *number) {
  const QJsonValue value = drop.value(QLatin1String(name));
  *number = value.toDouble();
  return value.isDouble();
}

QJsonValue Answer(const std::optional<BoxSpot> &spot) {
  return spot ? QJsonValue(QJsonArray{spot->up, spot->right}) : QJsonValue(QJsonValue::Null);
}

}  // namespace

BoxBridge::BoxBridge(BoxReports reports, std::function<bool()> trusted, std::function<double()> scale,
                     QObject *parent)
    : QObject(parent), window(std::move(reports)), isTrusted(std::move(trusted)), deviceScale(std::move(scale)) {}

void BoxBridge::setMargins(bool movable, int right, int top) {
  if (movable == isMovable && right == margins[0] && top == margins[1]) {
    return;
  }
  isMovable = movable;
  margins[0] = right;
  margins[1] = top;
  emit marginsChanged();
}

void BoxBridge::setSizes(int keywordWidth, int buttonWidth, int height) {
  if (keywordWidth == sizes[0] && buttonWidth == sizes[1] && height == sizes[2]) {
    return;
  }
  sizes[0] = keywordWidth;
  sizes[1] = buttonWidth;
  sizes[2] = height;
  emit sizesChanged();
}

QJsonValue BoxBridge::drop(const QJsonObject &drop) {
  BoxDrop taken;
  taken.scale = deviceScale();
  const QJsonValue snap = drop.value(QLatin1String("snap"));
  if (!isTrusted() || !window.dropped || !snap.isBool() || !Take(drop, "dx", &taken.dx) ||
      !Take(drop, "dy", &taken.dy) || !Take(drop, "left", &taken.box.left) || !Take(drop, "top", &taken.box.top) ||
      !Take(drop, "width", &taken.box.width) || !Take(drop, "height", &taken.box.height) ||
      !Take(drop, "blockWidth", &taken.blockWidth) || !Take(drop, "blockHeight", &taken.blockHeight)) {
    return QJsonValue::Null;
  }
  taken.snap = snap.toBool();
  return Answer(window.dropped(taken));
}

QJsonValue BoxBridge::nudge(const QJsonArray &numbers) {
  if (!isTrusted() || !window.nudged || !AllNumbers(numbers, 2)) {
    return QJsonValue::Null;
  }
  return Answer(window.nudged(numbers[0].toDouble(), numbers[1].toDouble()));
}

void BoxBridge::blocked() {
  if (isTrusted() && window.blocked) {
    window.blocked();
  }
}

QJsonValue BoxBridge::resize(const QJsonObject &resize) {
  BoxResize taken;
  taken.scale = deviceScale();
  if (!isTrusted() || !window.resized || !Take(resize, "handle", &taken.handle) ||
      !Take(resize, "dx", &taken.dx) || !Take(resize, "dy", &taken.dy)) {
    return QJsonValue::Null;
  }
  const std::optional<BoxSized> sized = window.resized(taken);
  return sized ? QJsonValue(QJsonArray{sized->size, sized->spot.up, sized->spot.right}) : QJsonValue(QJsonValue::Null);
}

void BoxBridge::select(const QJsonValue &selected) {
  if (isTrusted() && selected.isBool()) {
    isSelected = selected.toBool();
  }
}
