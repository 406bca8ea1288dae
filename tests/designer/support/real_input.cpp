#include "real_input.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

xcb_connection_t *RealInput::Connection() {
  const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

void RealInput::moveTo(const QWidget *widget, QPoint at) {
  // On one screen at the desktop's origin, device pixels are the logical
  // ones scaled.
  const QPoint global = widget->mapToGlobal(at);
  const qreal ratio = widget->devicePixelRatioF();
  moveTo(QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio)));
}

void RealInput::moveTo(QPoint screenAt) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(screenAt.x()),
                      std::int16_t(screenAt.y()), 0);
  xcb_flush(connection);
}

void RealInput::button(int number, bool down) {
  xcb_test_fake_input(connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, std::uint8_t(number),
                      XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection);
}

void RealInput::key(std::uint32_t keysym, bool down) {
  const xcb_setup_t *setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
      xcb_get_keyboard_mapping_reply(
          connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, std::uint8_t(count)), nullptr),
      &std::free);
  if (!map) {
    return;
  }
  const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int code = 0; code < count; ++code) {
    if (symbols[code * map->keysyms_per_keycode] == keysym) {
      xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                          std::uint8_t(setup->min_keycode + code), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      xcb_flush(connection);
      return;
    }
  }
}

void RealInput::sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }
