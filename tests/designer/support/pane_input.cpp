#include "pane_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWebEngineView>

#include <cstdint>

#include "real_input.h"

bool PaneInput::Real() { return RealInput::Connection() != nullptr; }

// The render widget takes the view's input, and may be made anew with the
// page's process: asked each time.
QWidget *PaneInput::target() const { return view->focusProxy(); }

void PaneInput::hold(Qt::KeyboardModifiers modifiers, bool down) {
  RealInput keys(RealInput::Connection());
  const std::pair<Qt::KeyboardModifier, std::uint32_t> held[] = {{Qt::ControlModifier, RealInput::kControl},
                                                                 {Qt::ShiftModifier, RealInput::kShift},
                                                                 {Qt::AltModifier, RealInput::kAlt}};
  for (const auto &[modifier, symbol] : held) {
    if (modifiers & modifier) {
      keys.key(symbol, down);
    }
  }
}

void PaneInput::drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers) {
  press(from, by, modifiers);
  release(from + by, modifiers);
}

void PaneInput::press(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers) {
  if (Real()) {
    RealInput pointer(RealInput::Connection());
    hold(modifiers, true);
    pointer.moveTo(target(), from);
    QTest::qWait(20);
    pointer.button(1, true);
    QTest::qWait(20);
    for (int step = 1; step <= 8; ++step) {
      pointer.moveTo(target(), from + by * step / 8);
      QTest::qWait(20);
    }
    return;
  }
  QTest::mouseMove(target(), from);
  QTest::qWait(20);
  QTest::mousePress(target(), Qt::LeftButton, modifiers, from);
  QTest::qWait(20);
  for (int step = 1; step <= 8; ++step) {
    const QPoint at = from + by * step / 8;
    QMouseEvent move(QEvent::MouseMove, at, target()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target(), &move);
    QTest::qWait(20);
  }
}

void PaneInput::release(QPoint at, Qt::KeyboardModifiers modifiers) {
  if (!Real()) {
    QTest::mouseRelease(target(), Qt::LeftButton, modifiers, at);
    return;
  }
  RealInput pointer(RealInput::Connection());
  pointer.moveTo(target(), at);
  pointer.button(1, false);
  hold(modifiers, false);
  QTest::qWait(20);
}

void PaneInput::click(QPoint at, Qt::KeyboardModifiers modifiers) {
  if (!Real()) {
    QTest::mouseMove(target(), at);
    QTest::mouseClick(target(), Qt::LeftButton, modifiers, at);
    return;
  }
  RealInput pointer(RealInput::Connection());
  hold(modifiers, true);
  pointer.moveTo(target(), at);
  QTest::qWait(20);
  pointer.button(1, true);
  pointer.button(1, false);
  hold(modifiers, false);
}

void PaneInput::hover(QPoint at) {
  if (Real()) {
    RealInput(RealInput::Connection()).moveTo(target(), at);
  } else {
    QTest::mouseMove(target(), at);
  }
  QTest::qWait(30);
}

void PaneInput::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (!Real()) {
    QTest::keyClick(target(), key, modifiers);
    QTest::qWait(30);
    return;
  }
  const std::uint32_t symbols[][2] = {{Qt::Key_Left, RealInput::kLeft},     {Qt::Key_Right, RealInput::kRight},
                                      {Qt::Key_Up, RealInput::kUp},         {Qt::Key_Down, RealInput::kDown},
                                      {Qt::Key_Escape, RealInput::kEscape}, {Qt::Key_End, RealInput::kEnd},
                                      {Qt::Key_Delete, RealInput::kDelete}};
  RealInput keyboard(RealInput::Connection());
  for (const auto &symbol : symbols) {
    if (symbol[0] == std::uint32_t(key)) {
      hold(modifiers, true);
      keyboard.key(symbol[1], true);
      keyboard.key(symbol[1], false);
      hold(modifiers, false);
    }
  }
  QTest::qWait(30);
}

void PaneInput::type(const QString &letters) {
  if (!Real()) {
    QTest::keyClicks(target(), letters);
    return;
  }
  RealInput keyboard(RealInput::Connection());
  for (const QChar letter : letters) {
    keyboard.key(letter.unicode(), true);
    keyboard.key(letter.unicode(), false);
  }
}
