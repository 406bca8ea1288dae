/*
 * Computes where a window goes from rectangles and sizes alone, touching neither window nor
 * screen. PlaceWindow() finds the framed rectangle first and takes the frame off it, and
 * Cascaded() shifts both by the same offset so that they keep matching. WholeDevicePixels() trims
 * the available area beforehand.
 */
#include "designer/opening/window_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// The offset that centres `size` in `space` starting at `start`, never before
// `start`.
int Centred(int start, int space, int size) { return start + std::max(0, (space - size) / 2); }

// `outer` moved up or down the least distance that puts its height inside
// `area`: a title bar under a top panel cannot be grabbed. Sideways it stays
// where it is, across screens if the desktop centre falls between them.
QRect MovedIntoHeight(QRect outer, const QRect &area) {
  // std::clamp needs its upper bound no lower than its lower one; the inner max ensures that, and
  // puts an `outer` taller than the area at the area's top.
  outer.moveTop(std::clamp(outer.top(), area.top(),
                           std::max(area.top(), area.top() + area.height() - outer.height())));
  return outer;
}

}  // namespace

WindowPlacement PlaceWindow(const QSize &preferred, const QMargins &frame,
                            const QRect &available, const QRect &desktop, const QSize &minimum) {
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  WindowPlacement placement;
  QRect outer;
  if (preferred.width() + frameWidth <= available.width() &&
      preferred.height() + frameHeight <= available.height()) {
    const QSize outerSize = preferred.grownBy(frame);
    outer = QRect(QPoint(Centred(desktop.left(), desktop.width(), outerSize.width()),
                         Centred(desktop.top(), desktop.height(), outerSize.height())),
                  outerSize);
    // For example, a frame 900 high on a desktop 1000 high is centred at 50; with an area starting
    // at 60 and 940 high, it moves down to 60.
    outer = MovedIntoHeight(outer, available);
  } else {
    // Each direction shrinks by itself, so one that fits keeps its preferred size: 814 high with a
    // 30 px title bar in 728 becomes 698.
    const QSize inner(std::min(preferred.width(), available.width() - frameWidth),
                      std::min(preferred.height(), available.height() - frameHeight));
    const QSize outerSize = inner.grownBy(frame);
    outer = QRect(QPoint(Centred(available.left(), available.width(), outerSize.width()),
                         Centred(available.top(), available.height(), outerSize.height())),
                  outerSize);
    placement.scrollsWide = inner.width() < minimum.width();
    placement.scrollsHigh = inner.height() < minimum.height();
  }
  placement.frame = outer;
  placement.geometry = outer.marginsRemoved(frame);
  return placement;
}

WindowPlacement Cascaded(WindowPlacement placement, const QRect &available, int cascade, int step) {
  auto offset = [&](int room) {
    // `step` is a divisor and must be above zero. A room of 140 with a step of 30 gives 5 places:
    // window 4 moves by 120, window 5 by 0. Negative room counts as none and leaves one place.
    const int places = std::max(0, room) / step + 1;
    return (cascade % places) * step;
  };
  const QPoint by(offset(available.right() - placement.frame.right()),
                  offset(available.bottom() - placement.frame.bottom()));
  placement.frame.translate(by);
  placement.geometry.translate(by);
  return placement;
}

QRect WholeDevicePixels(const QRect &available, const QRect &screen, double devicePixelRatio) {
  if (devicePixelRatio == std::floor(devicePixelRatio)) {
    return available;
  }
  QRect inside = available;
  // Edges on the screen's own border stay. QRect's right and bottom are inclusive: an area 693
  // high from 0 has its bottom at 692, which moves to 691 and leaves 692.
  if (inside.left() > screen.left()) inside.setLeft(inside.left() + 1);
  if (inside.top() > screen.top()) inside.setTop(inside.top() + 1);
  if (inside.right() < screen.right()) inside.setRight(inside.right() - 1);
  if (inside.bottom() < screen.bottom()) inside.setBottom(inside.bottom() - 1);
  return inside;
}
