#ifndef TESTS_DESIGNER_SUPPORT_REAL_INPUT_H_
#define TESTS_DESIGNER_SUPPORT_REAL_INPUT_H_

#include <QPoint>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

// RealInput
//
// Pointer and key events made by the X server (its XTest extension) as a
// mouse and a keyboard make them: they go to the window under the pointer
// or with the focus, through the window manager and the program's whole
// event handling. Only on the xcb platform; `connection` is the
// application's own (Connection()) or any other to the same display. Each
// call is sent at once.
//
// Example:
//   RealInput input(RealInput::Connection());
//   input.moveTo(view, QPoint(10, 10));
//   input.button(1, true);   // left button down
//   input.key(RealInput::kLeft, true);
class RealInput {
 public:
  // Key symbols used by the tests.
  static constexpr std::uint32_t kLeft = 0xff51, kUp = 0xff52, kRight = 0xff53, kDown = 0xff54;
  static constexpr std::uint32_t kEscape = 0xff1b, kEnd = 0xff57, kShift = 0xffe1, kAlt = 0xffe9;
  static constexpr std::uint32_t kControl = 0xffe3, kDelete = 0xffff;
  // A lower-case Latin letter's key symbol is its character.

  explicit RealInput(xcb_connection_t *connection) : connection(connection) {}

  // The application's connection to its X server; nullptr off xcb.
  static xcb_connection_t *Connection();

  // The pointer to `at` in `widget` (logical pixels), wherever it is on
  // screen, or to `screenAt` in the screen's device pixels.
  void moveTo(const QWidget *widget, QPoint at);
  void moveTo(QPoint screenAt);
  // Button 1 is the left one.
  void button(int number, bool down);
  // The key that makes `keysym` on the server's keyboard map.
  void key(std::uint32_t keysym, bool down);
  // Waits until the server has handled what was sent.
  void sync();

 private:
  xcb_connection_t *connection;
};

#endif  // TESTS_DESIGNER_SUPPORT_REAL_INPUT_H_
