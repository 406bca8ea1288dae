#include "designer/opening/window_opening.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "designer/opening/announced_frame.h"
#include "designer/opening/window_placement.h"

namespace {

// The cascade's step until the window manager has said how high its title
// bar is.
constexpr int kUnframedCascade = 24;

QMargins FrameMargins(const QWidget *window) {
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

}  // namespace

WindowOpening::WindowOpening(QMainWindow *window, QWidget *clientArea, QSize clientSize, int panelHeight,
                             int minimumPaneHeight)
    : QObject(window),
      window(window),
      clientArea(clientArea),
      clientSize(clientSize),
      panelHeight(panelHeight),
      minimumPaneHeight(minimumPaneHeight) {
  window->installEventFilter(this);
}

void WindowOpening::placeOn(const QRect &available, const QRect &desktop, const QMargins &frame) {
  const int menuHeight = window->menuBar()->heightForWidth(clientSize.width());
  const WindowPlacement placement =
      Cascaded(PlaceWindow(clientSize + QSize(0, menuHeight), frame, available, desktop,
                           QSize(clientSize.width(), menuHeight + panelHeight + minimumPaneHeight)),
               available, slot.number(), frame.top() > 0 ? frame.top() : kUnframedCascade);
  clientArea->setMinimumSize(placement.scrollsWide ? clientSize.width() : 0,
                             placement.scrollsHigh ? panelHeight + minimumPaneHeight : 0);
  // The window itself, not its frame: before the window manager has framed
  // the window, Qt takes a frame position for the window's own, and the
  // title bar would land above the screen's top.
  window->setGeometry(placement.geometry);
}

void WindowOpening::placeOnScreen() {
  const QScreen *screen = window->screen();
  placeOn(WholeDevicePixels(screen->availableGeometry(), screen->geometry(), screen->devicePixelRatio()),
          screen->virtualGeometry(), opening.frame());
}

bool WindowOpening::eventFilter(QObject *watched, QEvent *event) {
  if (watched != window) {
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      // The native window is made and not mapped yet: the window manager
      // can still say which frame it will draw.
      if (!event->spontaneous() && opening.showing(AnnouncedWindowFrame(window->windowHandle()))) {
        placeOnScreen();
      }
      break;
    case QEvent::Move:
    case QEvent::WindowActivate: {
      // A window manager tells the frame's size only once it has decorated
      // the window; a move or the activation follows.
      const QMargins frame = FrameMargins(window);
      if (!frame.isNull() && frame != opening.frame()) {
        const bool placeAgain = opening.frameReported(frame);
        RememberWindowFrame(opening.frame());
        if (placeAgain) {
          placeOnScreen();
        }
      }
      break;
    }
    case QEvent::Paint:
      if (!painted) {
        painted = true;
        // A zero timer times out once the dispatch that painted has returned
        // (the frame flushed) and the events waiting have been handled.
        QTimer::singleShot(0, this, &WindowOpening::opened);
      }
      opening.painted();
      break;
    default:
      break;
  }
  return false;
}
