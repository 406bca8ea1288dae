#ifndef DESIGNER_OPENING_WINDOW_OPENING_H_
#define DESIGNER_OPENING_WINDOW_OPENING_H_

#include <QObject>
#include <QSize>

#include "designer/opening/opening_placement.h"
#include "designer/opening/window_slot.h"

class QMainWindow;
class QWidget;

// WindowOpening
//
// Places `window` on its screen as it opens (it watches the window's own
// events): at the size of its form, `clientSize` below the menu bar, centred
// where it fits, otherwise shrunk into the screen's area without task bars
// with its form scrolling in `clientArea`, which then keeps at least the
// panel's height and the pane's least height. The frame the window manager
// draws is taken into account from the first start: asked for before the
// window maps, else the one seen at the last start, and the window is placed
// once more if another frame is told before its first frame is drawn (see
// OpeningPlacement). A window opened while others of the designer run opens
// cascaded from them (WindowSlot, Cascaded()), by the height of its title
// bar.
class WindowOpening : public QObject {
  Q_OBJECT

 public:
  WindowOpening(QMainWindow *window, QWidget *clientArea, QSize clientSize, int panelHeight, int minimumPaneHeight);

  // Places the window in `available`, on a desktop spanning `desktop`, with
  // `frame` drawn around it.
  void placeOn(const QRect &available, const QRect &desktop, const QMargins &frame);

 signals:
  // The window's first frame is out, and the input waiting then handled:
  // for what the window needs only once it is on screen.
  void opened();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void placeOnScreen();

  QMainWindow *window;
  QWidget *clientArea;
  QSize clientSize;
  int panelHeight;
  int minimumPaneHeight;
  OpeningPlacement opening{RememberedWindowFrame()};
  WindowSlot slot;
  bool painted = false;
};

#endif  // DESIGNER_OPENING_WINDOW_OPENING_H_
