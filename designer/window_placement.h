#ifndef DESIGNER_WINDOW_PLACEMENT_H_
#define DESIGNER_WINDOW_PLACEMENT_H_

#include <QMargins>
#include <QRect>
#include <QSize>

// WindowPlacement, PlaceWindow()
//
// Where the window opens on a screen. `preferred` is the window's own size
// without its frame, `frame` the margins the window manager draws around it,
// `available` the screen's area without task bars and docks, `desktop` the
// rectangle spanning every screen, and `minimum` the smallest window (without
// frame) that shows every control whole.
//
// When the framed window fits the available area it keeps its size and its
// frame is centred on the desktop, never left of or above the desktop's own
// corner; only if centring would put its top or bottom edge under a panel or
// a task bar is it moved up or down into the available area. When it does not fit, the window
// shrinks to the available area and is centred inside it, its title bar
// visible. `scrollsWide` and `scrollsHigh` tell in which directions the
// window is then smaller than `minimum`, so that its contents must scroll.
//
// Example: a 1084 x 814 window with a 30 px title bar on a 1366 x 728 area
// at the screen's top keeps its width and becomes 698 high, its frame at the
// top of the area.
struct WindowPlacement {
  QRect frame;     // the window with its frame, in screen coordinates
  QRect geometry;  // the window without its frame
  bool scrollsWide = false;
  bool scrollsHigh = false;
};
WindowPlacement PlaceWindow(const QSize &preferred, const QMargins &frame,
                            const QRect &available, const QRect &desktop, const QSize &minimum);

#endif  // DESIGNER_WINDOW_PLACEMENT_H_
