// Notices a window destroyed from outside.
#include "host/sdl/window_watch.h"

#include <SDL_syswm.h>

#if defined(SWEATLY_WINDOW_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace sweatly {

#if defined(SWEATLY_WINDOW_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's error handler is one for the whole process: the one in force before.
XErrorHandler previous_handler = nullptr;

// Requests on a window that no longer exists fail; that is no error of the
// program's. Any other error goes to the handler before.
int IgnoreGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return previous_handler ? previous_handler(display, error) : 0;
}

// The connection to the display is gone (killed from outside, as xkill or a
// window manager's force-quit does, or the server ended): the window with it,
// which ends the program as a close does, with status 0 and no message. Xlib
// ends the process when this returns, so it ends it here, the tone cut where
// it is.
int EndWithTheConnection(Display*) {
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace

void IgnoreErrorsOfGoneWindows() {
  if (!previous_handler) previous_handler = XSetErrorHandler(IgnoreGoneWindows);
  XSetIOErrorHandler(EndWithTheConnection);
}

namespace {

// Waits until the server reports WINDOW's end on DISPLAY, then sets GONE and
// posts a close as the window's own close button does; or until STOP can be
// read.
void AwaitTheEnd(Display* display, Window window, int stop, std::atomic<bool>* gone) {
  pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
        *gone = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
      }
    }
    if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
    if (waits[1].revents != 0) return;
  }
}

}  // namespace

WindowWatch::WindowWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  window_ = info.info.x11.window;
  display_ = info.info.x11.display;
  // The X events SDL does not turn into its own, the window's end among them.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  Display* own = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!own) return;
  if (pipe(stop_) != 0) {
    XCloseDisplay(own);
    return;
  }
  XSelectInput(own, window_, StructureNotifyMask);
  XFlush(own);
  own_display_ = own;
  waiter_ = std::thread(AwaitTheEnd, own, window_, stop_[0], &gone_);
}

WindowWatch::~WindowWatch() {
  if (!waiter_.joinable()) return;
  const char stop = 0;
  if (write(stop_[1], &stop, 1) != 1) {
    waiter_.detach();  // still waiting: its connection stays open
    return;
  }
  waiter_.join();
  close(stop_[0]);
  close(stop_[1]);
  XCloseDisplay(static_cast<Display*>(own_display_));
}

bool WindowWatch::Ended(const SDL_Event& event) const {
  if (event.type == SDL_QUIT && gone_) return true;
  if (window_ == 0 || event.type != SDL_SYSWMEVENT) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = message.msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == window_;
}

bool WindowWatch::ManagerRuns() const {
  if (window_ == 0) return true;
  // A manager that follows the desktop conventions names its own window on
  // the root window.
  auto* display = static_cast<Display*>(display_);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool named = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
}

#else

bool WindowWatch::ManagerRuns() const {
  return true;
}

void IgnoreErrorsOfGoneWindows() {}
WindowWatch::WindowWatch(SDL_Window*) {}
WindowWatch::~WindowWatch() = default;
bool WindowWatch::Ended(const SDL_Event&) const {
  return false;
}

#endif

}  // namespace sweatly
