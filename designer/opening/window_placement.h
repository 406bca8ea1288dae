#ifndef DESIGNER_OPENING_WINDOW_PLACEMENT_H_
#define DESIGNER_OPENING_WINDOW_PLACEMENT_H_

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

// Cascaded()
//
// `placement` for the designer's window number `cascade` of those open at
// once (0 the first): moved right and down by `step` pixels that many
// times, as far as its frame stays inside `available`; in a direction with
// no more room it starts over from where it was, so that each window opens
// on screen and, as far as the screen allows, off the others.
//
// Example: a frame 1086 px wide at x 140 filling the height of a 1366 x 728
// area has 140 px free on its right and none below: with a step of 30 the
// second window (1) opens 30 px to the right and no lower, the sixth (5)
// where the first did.
WindowPlacement Cascaded(WindowPlacement placement, const QRect &available, int cascade, int step);

// WholeDevicePixels()
//
// The part of a screen's `available` area (in Qt's device-independent
// pixels, on a screen covering `screen`) that lies inside it in the
// screen's device pixels too. At a fractional `devicePixelRatio` Qt rounds
// the area to whole device-independent pixels, so its edges may lie up to a
// pixel beyond the device pixels that are free; each edge of the area inside
// the screen then moves one pixel in, so that nothing placed in the area
// reaches under a task bar or a panel.
//
// Example: at 150 %, a 1920 x 1080 screen with a 40 px task bar at the bottom
// has 1280 x 693 available (1040 / 1.5 = 693.3, rounded); the result is
// 1280 x 692, whose bottom edge (device pixel 1038) is above the task bar's
// (1040).
QRect WholeDevicePixels(const QRect &available, const QRect &screen, double devicePixelRatio);

#endif  // DESIGNER_OPENING_WINDOW_PLACEMENT_H_
