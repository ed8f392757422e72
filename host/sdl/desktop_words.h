// What the window's messages call the desktop it opens on: where windows go
// through X11 or Wayland, the variables that name it; where the system has a
// desktop of its own (macOS, Windows), nothing, as there is nothing to set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweatly {

enum class Desktop {
  kXOrWayland,  // Linux and the BSDs: DISPLAY, WAYLAND_DISPLAY
  kSystemOwn,   // macOS, Windows
};

// The desktop of the system this is built for.
#if defined(__APPLE__) || defined(_WIN32)
inline constexpr Desktop kThisDesktop = Desktop::kSystemOwn;
#else
inline constexpr Desktop kThisDesktop = Desktop::kXOrWayland;
#endif

// The environment variables that name the desktop, joined by "or"; empty
// where there are none.
std::string_view DisplayVariables(Desktop desktop);

// The reason given when no window can be opened for want of a desktop.
std::string NoDisplayReason(Desktop desktop);

// The display the environment names on an X11 or Wayland desktop, as
// "WAYLAND_DISPLAY=wayland-0" or "DISPLAY=:0" (Wayland first, as SDL tries
// it), if it names one.
std::optional<std::string> NamedDisplay(Desktop desktop, const char* wayland_display,
                                        const char* x_display);

// A Wayland display named this way can be reached: by an absolute path, or
// by a name under XDG_RUNTIME_DIR, which must then be set. Trying one that
// cannot makes the Wayland library print a line of its own.
bool WaylandReachable(const char* wayland_display, const char* runtime_dir);

// The one line for no display: "cannot open a window: no display at
// DISPLAY=:9" for the display tried, the reason above when none was named.
std::string NoDisplayMessage(Desktop desktop, const std::optional<std::string>& tried);

}  // namespace sweatly
