/*
 * Decides whether a window being opened may still be placed, by a stage that only moves forward,
 * and keeps the frame's four sides in the settings between starts.
 */
#include "designer/opening/opening_placement.h"

#include <QSettings>
#include <QVariantList>

namespace {

const QString kFrameSetting = QStringLiteral("windowFrame");

}  // namespace

bool OpeningPlacement::showing(const std::optional<QMargins> &announced) {
  if (stage != Stage::Hidden) {
    return false;
  }
  // An announced frame with a negative side is passed over, and the window is placed with the
  // expected one instead.
  if (announced && announced->left() >= 0 && announced->top() >= 0 && announced->right() >= 0 &&
      announced->bottom() >= 0) {
    current = *announced;
  }
  stage = Stage::Placed;
  return true;
}

bool OpeningPlacement::frameReported(const QMargins &frame) {
  if (frame == current || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
    return false;
  }
  // Kept even once painted, when the result is false: the caller can then still store frame() for
  // the next start.
  current = frame;
  return stage == Stage::Placed;
}

void OpeningPlacement::painted() {
  if (stage == Stage::Placed) {
    stage = Stage::Painted;
  }
}

QMargins RememberedWindowFrame() {
  const QVariantList sides = QSettings().value(kFrameSetting).toList();
  if (sides.size() != 4) {
    return QMargins();
  }
  return QMargins(sides[0].toInt(), sides[1].toInt(), sides[2].toInt(), sides[3].toInt());
}

void RememberWindowFrame(const QMargins &frame) {
  QSettings().setValue(kFrameSetting, QVariantList{frame.left(), frame.top(), frame.right(), frame.bottom()});
}
