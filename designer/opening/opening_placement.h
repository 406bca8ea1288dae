#ifndef DESIGNER_OPENING_OPENING_PLACEMENT_H_
#define DESIGNER_OPENING_OPENING_PLACEMENT_H_

#include <QMargins>

#include <optional>

// OpeningPlacement
//
// When the window is placed as it opens. A window manager tells the frame it
// draws around the window only once it has mapped the window: before the
// window's first frame, after it, or never, and in any order with the first
// activation. Placing the window again whenever the frame comes would move a
// window the user already sees. So the window is placed once as it is
// shown, with the frame expected (the one seen at the last start, or none),
// again only if another frame is reported before its first frame is drawn,
// and never after that: the first frame drawn is where the window stays.
// A frame with a side below zero (read while the window's geometry and its
// frame's disagree) is not one. A window manager that says before the
// window is mapped which frame it will draw (AnnouncedWindowFrame()) gives
// `announced` to showing(): the window is placed with it from the start.
//
// Each step gives whether the window is to be placed now, with frame().
//
// Example: OpeningPlacement opening(QMargins());
//   opening.showing() is true (placed with no frame);
//   opening.frameReported(QMargins(1, 30, 1, 1)) is true (placed again);
//   opening.painted(); opening.frameReported(QMargins(2, 2, 2, 2)) is false.
class OpeningPlacement {
 public:
  explicit OpeningPlacement(const QMargins &expected) : current(expected) {}

  bool showing(const std::optional<QMargins> &announced = std::nullopt);
  bool frameReported(const QMargins &frame);
  void painted();

  // The frame to place the window with: the last one reported, else the
  // one expected.
  QMargins frame() const { return current; }

 private:
  enum class Stage { Hidden, Placed, Painted };
  Stage stage = Stage::Hidden;
  QMargins current;
};

// RememberedWindowFrame(), RememberWindowFrame()
//
// The frame reported at an earlier start, in the settings; none before one
// was reported.
QMargins RememberedWindowFrame();
void RememberWindowFrame(const QMargins &frame);

#endif  // DESIGNER_OPENING_OPENING_PLACEMENT_H_
