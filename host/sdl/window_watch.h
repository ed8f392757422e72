// Notices a window destroyed from outside (a window manager's kill, or
// `xdotool windowclose`): X11 sends no close request then, only the
// window's end, and SDL's later requests on the window fail with errors
// that would end the process. Such an end reads as a close of the window;
// the errors it leaves are not reported. A connection to the display killed
// from outside ends the program as a close does too. Elsewhere it notices
// nothing.
#pragma once

#include <SDL.h>

#include <atomic>
#include <thread>

namespace sweatly {

// Keeps requests on windows that are gone from ending the process, and makes
// a lost connection a normal end; called before SDL's video starts, so that
// SDL keeps it in force to its own end.
void IgnoreErrorsOfGoneWindows();

class WindowWatch {
 public:
  // Starts watching the window; SDL's video must be running.
  explicit WindowWatch(SDL_Window* window);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // The event tells of the watched window's end: SDL's own report of it, or
  // the close the watch's thread posts for it.
  bool Ended(const SDL_Event& event) const;
  // A window manager runs on the desktop, to make the window full screen
  // when asked (on X11 one may not; elsewhere the system always does).
  bool ManagerRuns() const;

 private:
  unsigned long window_ = 0;  // the X window's id; 0: not on X11
  void* display_ = nullptr;   // its X display
  // A connection of the watch's own, on which the server reports the
  // window's end, and a thread that waits on it alone and then posts a
  // close; its pipe ends the wait. SDL 3 under the layer that gives SDL 2's
  // interface passes on no X event while the program waits.
  void* own_display_ = nullptr;
  int stop_[2] = {-1, -1};
  std::atomic<bool> gone_ = false;  // set by the thread before its close
  std::thread waiter_;
};

}  // namespace sweatly
