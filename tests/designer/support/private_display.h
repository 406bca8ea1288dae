#ifndef TESTS_DESIGNER_SUPPORT_PRIVATE_DISPLAY_H_
#define TESTS_DESIGNER_SUPPORT_PRIVATE_DISPLAY_H_

#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include <sys/types.h>

struct xcb_connection_t;

// PrivateScreen, PrivateDisplay
//
// An X server of the caller's own (Xvfb, with its GLX through Mesa) and a
// window manager on it (openbox), for what depends on native windows: their
// creation and mapping, the frames a window manager draws, real pointer and
// key events, OpenGL. The constructor starts both on the first free display
// number (Xvfb's -displayfd, so that several can start at once) and waits
// until the window manager runs; the destructor stops both. Either is killed
// with the process that started it, however that process ends (started from
// the thread that calls the constructor, they end with that thread). No
// display is needed on the machine; openbox runs with a configuration of the
// fixture's own: new windows take the focus, a click focuses, and no
// modifier with a button is taken from the windows.
//
// `taskBar` maps a dock window of that height across the bottom of the
// screen that reserves its strip (_NET_WM_STRUT_PARTIAL), as a desktop's task
// bar does; the constructor returns once the window manager's work area
// excludes it. `dpi` other than 96 is put in the X resources as Xft.dpi, as a
// desktop's scaling setting puts it, so that Qt scales windows by dpi / 96.
//
// Example:
//   PrivateDisplay display({QSize(1366, 768), 40});
//   if (!display.started()) qFatal("%s", qPrintable(display.error()));
//   display.workArea() == QRect(0, 0, 1366, 728)
struct PrivateScreen {
  QSize size{1400, 1000};  // in device pixels
  int taskBar = 0;         // height of the bottom task bar, 0 for none
  int dpi = 96;            // Xft.dpi
};

class PrivateDisplay {
 public:
  using Screen = PrivateScreen;

  explicit PrivateDisplay(const Screen &screen = Screen());
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay &) = delete;
  PrivateDisplay &operator=(const PrivateDisplay &) = delete;

  bool started() const { return problem.isEmpty(); }
  QString error() const { return problem; }
  // The display's name, ":N", for DISPLAY.
  QString name() const { return displayName; }
  // The screen less the task bar, as the window manager says (_NET_WORKAREA).
  QRect workArea() const;
  // A connection of the fixture's own to the display, for looking at it.
  xcb_connection_t *connection() const { return link; }

  // The window that the window manager manages for process `pid`, with its
  // frame, in device pixels: the rectangle of the frame and the title bar's
  // height (the frame's top); nothing until the window manager has framed a
  // window of the process (_NET_CLIENT_LIST, _NET_WM_PID, _NET_FRAME_EXTENTS).
  struct Framed {
    QRect frame;
    int titleBar = 0;
  };
  std::optional<Framed> framedWindowOf(qint64 pid) const;
  // Asks the window manager to close the windows of process `pid`, as their
  // close button does.
  void closeWindowsOf(qint64 pid) const;

 private:
  bool startServer(const Screen &screen);
  bool startWindowManager();
  bool mapTaskBar(const Screen &screen);
  void stop();

  QString problem;      // why it did not start
  QString displayName;
  pid_t server = 0;
  pid_t windowManager = 0;
  QTemporaryDir windowManagerHome;  // none of the user's configuration
  xcb_connection_t *link = nullptr;  // the fixture's own connection; holds the task bar
};

// UsePrivateDisplayIfXcb()
//
// For a test that runs its windows in its own process on the xcb platform:
// when QT_QPA_PLATFORM asks for xcb, starts a PrivateDisplay of `screen` for
// the rest of the process's life and points DISPLAY at it, so that no test
// ever opens a window on the user's own display; otherwise does nothing.
// Call before the application object exists (a Qt Test's initMain()).
// Exits the process when the display cannot start. Gives the display, for
// looking at other programs' windows on it, or nullptr off xcb.
const PrivateDisplay *UsePrivateDisplayIfXcb(const PrivateDisplay::Screen &screen = PrivateDisplay::Screen());

#endif  // TESTS_DESIGNER_SUPPORT_PRIVATE_DISPLAY_H_
