// The X server asked directly through Xlib, which SDL's X11 driver shares with us.
#include "platform/sdl/x11_desktop.h"

#include <SDL_syswm.h>

#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace wedgora {

#if defined(WEDGORA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib's handlers are the process's, not a display's; one window is watched at a time.
::Window gWatchedWindow = 0;
XErrorHandler gEarlierErrorHandler = nullptr;

bool x11Window(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
         info.subsystem == SDL_SYSWM_X11;
}

// The one line, then the end: nothing may run that would talk to the lost display again (an
// exit handler closing the window would), and Xlib must not add its own report.
[[noreturn]] void endWith(const char* what, Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "wedgora: %s %s\n", what, name && *name ? name : "(unnamed)");
  std::fflush(stderr);
  _exit(1);
}

extern "C" int onIoError(Display* display) {
  // Xlib's own handler would print "X connection to ... broken" and exit; this one must not
  // return either.
  endWith("lost the connection to the X display", display);
}

extern "C" int onError(Display* display, XErrorEvent* error) {
  const bool windowGone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (windowGone && gWatchedWindow != 0 && error->resourceid == gWatchedWindow) {
    endWith("the window was destroyed by another program on the X display", display);
  }
  // Any other error is reported as before.
  return gEarlierErrorHandler ? gEarlierErrorHandler(display, error) : 0;
}

extern "C" int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

void reportLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  gWatchedWindow = 0;  // a window closed is no longer ours to watch
  if (!x11Window(window, info)) return;
  gWatchedWindow = info.info.x11.window;
  XSetIOErrorHandler(onIoError);
  const XErrorHandler earlier = XSetErrorHandler(onError);
  if (earlier != onError) gEarlierErrorHandler = earlier;
}

bool hasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Window(window, info)) return true;
  Display* display = info.info.x11.display;
  // A window manager names a window of its own on the root window, and names it again on that
  // window; a stale name from a window manager gone is not on a live window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  auto checkWindow = [&](::Window on, ::Window& found) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    found = 0;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
      found = ::Window(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return found != 0;
  };
  ::Window wm = 0;
  ::Window again = 0;
  if (!checkWindow(DefaultRootWindow(display), wm)) return false;
  // The window manager's window may be gone: an error then, ours to ignore.
  XSync(display, False);
  const XErrorHandler handler = XSetErrorHandler(ignoreError);
  const bool alive = checkWindow(wm, again) && again == wm;
  XSync(display, False);
  XSetErrorHandler(handler);
  return alive;
}

bool frameKnown(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Window(window, info)) return true;
  Display* display = info.info.x11.display;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool known =
      XGetWindowProperty(display, info.info.x11.window, extents, 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && count == 4;
  if (data) XFree(data);
  return known;
}

XConnection xConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Window(window, info)) return {};
  return {ConnectionNumber(info.info.x11.display), info.info.x11.display};
}

bool xEventsWaiting(const XConnection& connection) {
  if (connection.socket < 0) return true;
  // Xlib may have read events already while SDL waited for a reply; they are not on the socket.
  if (XEventsQueued(static_cast<Display*>(connection.display), QueuedAlready) > 0) return true;
  pollfd socket{connection.socket, POLLIN, 0};
  return poll(&socket, 1, 0) != 0;  // an error: let SDL look
}

#else

XConnection xConnection(SDL_Window*) {
  return {};
}

bool xEventsWaiting(const XConnection&) {
  return true;
}

void reportLostDisplay(SDL_Window*) {}

bool frameKnown(SDL_Window*) {
  return true;
}

bool hasWindowManager(SDL_Window*) {
  return true;
}

#endif

}  // namespace wedgora
