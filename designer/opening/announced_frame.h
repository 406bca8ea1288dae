#ifndef DESIGNER_OPENING_ANNOUNCED_FRAME_H_
#define DESIGNER_OPENING_ANNOUNCED_FRAME_H_

#include <QMargins>

#include <optional>

class QWindow;

// AnnouncedWindowFrame()
//
// The frame the window manager will draw around `window`, asked for before
// the window is mapped, so that the window can be placed with its title bar
// in view at once: on X11, where the window manager supports
// _NET_REQUEST_FRAME_EXTENTS, its _NET_FRAME_EXTENTS answer, in Qt's
// device-independent pixels (rounded up, so that the frame is never taken
// smaller than it is). `window` must have its native window made and not
// mapped (a widget's showEvent()). Nothing on other platforms, with a window
// manager that does not say, or when no answer comes within a tenth of a
// second.
//
// Example: under openbox with its default theme,
// AnnouncedWindowFrame(window) == QMargins(1, 22, 1, 5).
std::optional<QMargins> AnnouncedWindowFrame(QWindow *window);

#endif  // DESIGNER_OPENING_ANNOUNCED_FRAME_H_
