#ifndef TESTS_DESIGNER_SUPPORT_PANE_INPUT_H_
#define TESTS_DESIGNER_SUPPORT_PANE_INPUT_H_

#include <QPoint>
#include <QString>
#include <Qt>

class QWebEngineView;
class QWidget;

// PaneInput
//
// The pointer and the keys on the browser pane's view as a person uses
// them: on xcb the X server's own (RealInput), with the modifiers held as
// keys; elsewhere Qt Test's events sent to the view's render widget. Points
// are in the view's logical pixels, which are the page's CSS pixels.
//
// Example:
//   PaneInput input(pane);
//   input.drag(QPoint(100, 50), QPoint(30, 10));  // pressed, moved in steps, released
//   input.key(Qt::Key_Delete);
class PaneInput {
 public:
  explicit PaneInput(QWebEngineView *view) : view(view) {}

  // Whether the events are the X server's.
  static bool Real();

  // Pressed at `from`, moved in eight steps by `by` (with `modifiers`
  // held), released there.
  void drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void press(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The pointer moved to `at` with no button held.
  void hover(QPoint at);
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Lower-case Latin letters typed.
  void type(const QString &letters);

 private:
  QWidget *target() const;
  void hold(Qt::KeyboardModifiers modifiers, bool down);

  QWebEngineView *view;
};

#endif  // TESTS_DESIGNER_SUPPORT_PANE_INPUT_H_
