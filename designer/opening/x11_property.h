#ifndef DESIGNER_OPENING_X11_PROPERTY_H_
#define DESIGNER_OPENING_X11_PROPERTY_H_

// Reading X window properties over an xcb connection of the caller's own:
// the window asks the window manager for its frame so, and the tests'
// private display reads the window manager's answers so.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11 {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The atom named `name`, made if the server has none yet.
inline xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of `property` of `window`: none when it is not set or
// not made of 32-bit values.
inline std::vector<std::uint32_t> Cardinals(xcb_connection_t *connection, xcb_window_t window,
                                            xcb_atom_t property) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1024),
                             nullptr),
      &std::free);
  std::vector<std::uint32_t> values;
  if (reply && reply->format == 32) {
    const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  }
  return values;
}

}  // namespace x11

#endif  // DESIGNER_OPENING_X11_PROPERTY_H_
