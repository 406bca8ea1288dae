#include "private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>

#include <xcb/xcb.h>

#include "designer/opening/x11_property.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern char **environ;

namespace {

constexpr int kStartMs = 20000;

// Runs `program` with `arguments` and `environment`, its output discarded,
// fd `keep` (if not -1) left open for it as fd 3; killed when the calling
// thread ends. Everything the child touches is made before the fork.
pid_t Spawn(const QString &program, const QByteArrayList &arguments, const QByteArrayList &environment,
            int keep) {
  const QByteArray path = program.toLocal8Bit();
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(path.constData()));
  for (const QByteArray &argument : arguments) {
    argv.push_back(const_cast<char *>(argument.constData()));
  }
  argv.push_back(nullptr);
  std::vector<char *> envp;
  for (const QByteArray &variable : environment) {
    envp.push_back(const_cast<char *>(variable.constData()));
  }
  envp.push_back(nullptr);
  const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
      _exit(127);
    }
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    if (keep != -1) {
      if (keep == 3) {
        fcntl(3, F_SETFD, 0);
      } else {
        dup2(keep, 3);
      }
    }
    execve(path.constData(), argv.data(), envp.data());
    _exit(127);
  }
  close(quiet);
  return child;
}

// The environment with `changes` ("NAME=value") in place of the same names.
QByteArrayList EnvironmentWith(const QByteArrayList &changes) {
  QByteArrayList environment;
  for (char **variable = environ; *variable; ++variable) {
    const QByteArray entry(*variable);
    const QByteArray name = entry.left(entry.indexOf('=') + 1);
    bool changed = false;
    for (const QByteArray &change : changes) {
      changed = changed || change.startsWith(name);
    }
    if (!changed) {
      environment.append(entry);
    }
  }
  return environment + changes;
}

// Ends `pid` politely, then for good.
void Stop(pid_t pid) {
  if (pid <= 0) {
    return;
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      return;
    }
    QThread::msleep(10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

using x11::Atom;

xcb_window_t Root(xcb_connection_t *connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 32-bit values of the property `name` of `window`.
std::vector<quint32> Cardinals(xcb_connection_t *connection, xcb_window_t window, const char *name) {
  return x11::Cardinals(connection, window, Atom(connection, name));
}

std::vector<quint32> RootCardinals(xcb_connection_t *connection, const char *name) {
  return Cardinals(connection, Root(connection), name);
}

// The managed windows of process `pid`.
std::vector<xcb_window_t> WindowsOf(xcb_connection_t *connection, qint64 pid) {
  std::vector<xcb_window_t> windows;
  for (const quint32 window : RootCardinals(connection, "_NET_CLIENT_LIST")) {
    const std::vector<quint32> owner = Cardinals(connection, window, "_NET_WM_PID");
    if (!owner.empty() && owner[0] == quint64(pid)) {
      windows.push_back(window);
    }
  }
  return windows;
}

}  // namespace

PrivateDisplay::PrivateDisplay(const Screen &screen) {
  if (startServer(screen) && startWindowManager()) {
    mapTaskBar(screen);
  }
  if (!started()) {
    stop();
  }
}

PrivateDisplay::~PrivateDisplay() { stop(); }

bool PrivateDisplay::startServer(const Screen &screen) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (program.isEmpty()) {
    problem = QStringLiteral("Xvfb is not installed (scripts/setup --test installs it)");
    return false;
  }
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    problem = QStringLiteral("no pipe for Xvfb");
    return false;
  }
  // Xvfb takes the first display number free and writes it to fd 3 once it
  // accepts connections.
  server = Spawn(program,
                 {"-displayfd", "3", "-screen", "0",
                  QByteArray::number(screen.size.width()) + 'x' + QByteArray::number(screen.size.height()) + "x24",
                  "-nolisten", "tcp", "-noreset"},
                 EnvironmentWith({}), ready[1]);
  close(ready[1]);
  QByteArray number;
  QElapsedTimer waited;
  waited.start();
  while (!number.endsWith('\n') && waited.elapsed() < kStartMs) {
    pollfd readable{ready[0], POLLIN, 0};
    if (poll(&readable, 1, 100) > 0) {
      char buffer[16];
      const ssize_t got = read(ready[0], buffer, sizeof buffer);
      if (got <= 0) {
        break;
      }
      number.append(buffer, got);
    }
  }
  close(ready[0]);
  if (!number.endsWith('\n')) {
    problem = QStringLiteral("Xvfb did not start");
    return false;
  }
  displayName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
  link = xcb_connect(displayName.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(link)) {
    problem = QStringLiteral("cannot connect to Xvfb at %1").arg(displayName);
    return false;
  }
  if (screen.dpi != 96) {
    const QByteArray resources = "Xft.dpi:\t" + QByteArray::number(screen.dpi) + '\n';
    xcb_change_property(link, XCB_PROP_MODE_REPLACE, Root(link), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                        resources.size(), resources.constData());
    xcb_flush(link);
  }
  return true;
}

bool PrivateDisplay::startWindowManager() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (program.isEmpty()) {
    problem = QStringLiteral("openbox is not installed (scripts/setup --test installs it)");
    return false;
  }
  const QByteArray home = windowManagerHome.path().toLocal8Bit();
  // Its own configuration, not the system's: new windows take the focus, a
  // click focuses and raises, the title bar moves the window; nothing takes
  // a modifier with a button (openbox's default moves a window on Alt+drag,
  // and the tests drag with Alt held).
  const QString config = windowManagerHome.filePath(QStringLiteral("rc.xml"));
  QFile rc(config);
  if (!rc.open(QIODevice::WriteOnly) || !rc.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)")) {
    problem = QStringLiteral("cannot write openbox's configuration");
    return false;
  }
  rc.close();
  windowManager = Spawn(program, {"--sm-disable", "--config-file", config.toLocal8Bit()},
                        EnvironmentWith({"DISPLAY=" + displayName.toLatin1(), "HOME=" + home,
                                         "XDG_CONFIG_HOME=" + home + "/config", "XDG_CACHE_HOME=" + home + "/cache",
                                         "XDG_DATA_HOME=" + home + "/data"}),
                        -1);
  // The work area is the last thing openbox sets on the root window as it
  // starts; a dock mapped before may not be seen as one.
  QElapsedTimer waited;
  waited.start();
  while (RootCardinals(link, "_NET_WORKAREA").empty()) {
    if (Exited(windowManager) || waited.elapsed() > kStartMs) {
      windowManager = 0;
      problem = QStringLiteral("openbox did not start on %1").arg(displayName);
      return false;
    }
    QThread::msleep(10);
  }
  return true;
}

bool PrivateDisplay::mapTaskBar(const Screen &screen) {
  if (screen.taskBar <= 0) {
    return true;
  }
  const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(link)).data;  // the screen
  const xcb_window_t bar = xcb_generate_id(link);
  const quint32 background[] = {0x303030};
  xcb_create_window(link, XCB_COPY_FROM_PARENT, bar, root->root, 0, screen.size.height() - screen.taskBar,
                    screen.size.width(), screen.taskBar, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual,
                    XCB_CW_BACK_PIXEL, background);
  // Where it is asked to be (USPosition, PPosition): the window manager
  // places no window so asked.
  const quint32 hints[18] = {1 | 4, 0, quint32(screen.size.height() - screen.taskBar),
                             quint32(screen.size.width()), quint32(screen.taskBar)};
  xcb_change_property(link, XCB_PROP_MODE_REPLACE, bar, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                      hints);
  const xcb_atom_t dock = Atom(link, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(link, XCB_PROP_MODE_REPLACE, bar, Atom(link, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                      &dock);
  // left, right, top, bottom, then the start and end of each strip.
  const quint32 strut[12] = {0, 0, 0, quint32(screen.taskBar), 0, 0, 0, 0, 0, 0, 0,
                             quint32(screen.size.width() - 1)};
  xcb_change_property(link, XCB_PROP_MODE_REPLACE, bar, Atom(link, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                      32, 12, strut);
  xcb_change_property(link, XCB_PROP_MODE_REPLACE, bar, Atom(link, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                      strut);
  // Openbox may overlook a window mapped while it is still starting: the
  // bar is mapped again until its strip is reserved.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kStartMs) {
    xcb_unmap_window(link, bar);
    xcb_map_window(link, bar);
    xcb_flush(link);
    for (int i = 0; i < 25; ++i) {
      if (workArea().height() == screen.size.height() - screen.taskBar) {
        return true;
      }
      QThread::msleep(10);
    }
  }
  const QRect area = workArea();
  problem = QStringLiteral("the window manager did not reserve the task bar's strip: work area %1,%2 %3x%4")
                .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
  return false;
}

QRect PrivateDisplay::workArea() const {
  const std::vector<quint32> area = link ? RootCardinals(link, "_NET_WORKAREA") : std::vector<quint32>();
  return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

std::optional<PrivateDisplay::Framed> PrivateDisplay::framedWindowOf(qint64 pid) const {
  for (const xcb_window_t window : WindowsOf(link, pid)) {
    // Left, right, top, bottom.
    const std::vector<quint32> extents = Cardinals(link, window, "_NET_FRAME_EXTENTS");
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(link, xcb_get_geometry(link, window), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(link, xcb_translate_coordinates(link, window, Root(link), 0, 0), nullptr),
        &std::free);
    if (extents.size() != 4 || !geometry || !at) {
      continue;
    }
    const QRect client(at->dst_x, at->dst_y, geometry->width, geometry->height);
    return Framed{client.marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]))),
                  int(extents[2])};
  }
  return std::nullopt;
}

void PrivateDisplay::closeWindowsOf(qint64 pid) const {
  for (const xcb_window_t window : WindowsOf(link, pid)) {
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(link, "_NET_CLOSE_WINDOW");
    xcb_send_event(link, 0, Root(link), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
  }
  xcb_flush(link);
}

void PrivateDisplay::stop() {
  if (link) {
    xcb_disconnect(link);
    link = nullptr;
  }
  Stop(windowManager);
  windowManager = 0;
  Stop(server);
  server = 0;
}

const PrivateDisplay *UsePrivateDisplayIfXcb(const PrivateDisplay::Screen &screen) {
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb"))) {
    return nullptr;
  }
  // Stopped as the process exits, after the application object is gone.
  static PrivateDisplay display(screen);
  if (!display.started()) {
    std::fprintf(stderr, "%s\n", qPrintable(display.error()));
    std::exit(1);
  }
  qputenv("DISPLAY", display.name().toLatin1());
  return &display;
}
