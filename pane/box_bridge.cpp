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

QJsonValue Answer(const std::optional<BoxSpot> &spot) {
  return spot ? QJsonValue(QJsonArray{spot->up, spot->right}) : QJsonValue(QJsonValue::Null);
}

}  // namespace

BoxBridge::BoxBridge(const PaneSettings &settings, std::function<bool()> trusted, std::function<double()> scale,
                     QObject *parent)
    : QObject(parent), paneSettings(settings), isTrusted(std::move(trusted)), deviceScale(std::move(scale)) {}

void BoxBridge::setMargins(bool movable, int right, int top) {
  if (movable == isMovable && right == margins[0] && top == margins[1]) {
    return;
  }
  isMovable = movable;
  margins[0] = right;
  margins[1] = top;
  emit marginsChanged();
}

QJsonValue BoxBridge::drop(const QJsonArray &numbers) {
  if (!isTrusted() || !paneSettings.boxDropped || !AllNumbers(numbers, 9)) {
    return QJsonValue::Null;
  }
  BoxDrop drop;
  drop.dx = numbers[0].toDouble();
  drop.dy = numbers[1].toDouble();
  drop.scale = deviceScale();
  drop.snap = numbers[2].toDouble() != 0;
  drop.left = numbers[3].toDouble();
  drop.top = numbers[4].toDouble();
  drop.width = numbers[5].toDouble();
  drop.height = numbers[6].toDouble();
  drop.blockWidth = numbers[7].toDouble();
  drop.blockHeight = numbers[8].toDouble();
  return Answer(paneSettings.boxDropped(drop));
}

QJsonValue BoxBridge::nudge(const QJsonArray &numbers) {
  if (!isTrusted() || !paneSettings.boxNudged || !AllNumbers(numbers, 2)) {
    return QJsonValue::Null;
  }
  return Answer(paneSettings.boxNudged(numbers[0].toDouble(), numbers[1].toDouble()));
}

void BoxBridge::blocked() {
  if (isTrusted() && paneSettings.boxBlocked) {
    paneSettings.boxBlocked();
  }
}
