/*
 * Asks an X11 window manager which frame it will give a window, and blocks briefly for the answer.
 * AnnouncedWindowFrame() lets only a window on Qt's xcb platform through to AskWindowManager(),
 * which checks that the request is supported, listens for property changes, sends the request and
 * reads the frame once its property changes. Built without SEARCHBOX_HAVE_XCB, it gives nothing.
 */
#include "designer/opening/announced_frame.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef SEARCHBOX_HAVE_XCB
#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>

#include "designer/opening/x11_property.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kAnswerWaitMs = 100;

using x11::Atom;
using x11::Cardinals;
using x11::Reply;

// Asks on a connection of its own: Qt reads the events of its own
// connection on another thread, and the answer must be awaited here.
std::optional<QMargins> AskWindowManager(xcb_window_t window, double ratio) {
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  const auto closing = [](xcb_connection_t *c) { xcb_disconnect(c); };
  // xcb_connect() gives an object even when it fails, which must be disconnected too, so the
  // closer is set up before the error check.
  std::unique_ptr<xcb_connection_t, decltype(closing)> closer(connection, closing);
  if (xcb_connection_has_error(connection)) {
    return std::nullopt;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  const std::vector<std::uint32_t> supported = Cardinals(connection, root, Atom(connection, "_NET_SUPPORTED"));
  // Without this check, a window manager that ignores the request would cost the whole wait. An
  // unset or unreadable list comes back empty and ends here too.
  if (std::find(supported.begin(), supported.end(), request) == supported.end()) {
    return std::nullopt;
  }
  const quint32 mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
  // Selected before the request is sent, so that a quick answer is not missed. X keeps event masks
  // per client, so Qt's own selection on the window stays as it is.
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, mask);
  xcb_client_message_event_t message = {};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char *>(&message));
  // Polling for events does not flush: without this the request could stay in the buffer while the
  // loop waits for its answer.
  xcb_flush(connection);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kAnswerWaitMs) {
    Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
    if (!event) {
      pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&readable, 1, int(kAnswerWaitMs - waited.elapsed()) + 1);
      continue;
    }
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
    // The mask takes off the bit that marks events sent by another client. Changes of other
    // properties are skipped without restarting the clock.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || change->window != window || change->atom != extents) {
      continue;
    }
    // Left, right, top, bottom in device pixels.
    const std::vector<std::uint32_t> sides = Cardinals(connection, window, extents);
    if (sides.size() != 4) {
      return std::nullopt;
    }
    auto logical = [ratio](quint32 side) { return int(std::ceil(side / ratio)); };
    // QMargins takes left, top, right, bottom, hence the changed order. At a ratio of 1.5, a side
    // of 29 device pixels becomes 20 (19.33 rounded up).
    return QMargins(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3]));
  }
  return std::nullopt;
}

}  // namespace

std::optional<QMargins> AnnouncedWindowFrame(QWindow *window) {
  if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return std::nullopt;
  }
  return AskWindowManager(static_cast<xcb_window_t>(window->winId()), window->devicePixelRatio());
}

#else

std::optional<QMargins> AnnouncedWindowFrame(QWindow *) { return std::nullopt; }

#endif
