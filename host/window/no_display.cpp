// The line for no display.
#include "host/window/no_display.h"

namespace sweatly {

std::optional<std::string> NamedDisplay(const char* wayland_display, const char* x_display) {
  // Null and empty both count as unset: an empty WAYLAND_DISPLAY with ":0" for x_display gives
  // "DISPLAY=:0".
  if (wayland_display && *wayland_display) return "WAYLAND_DISPLAY=" + std::string(wayland_display);
  if (x_display && *x_display) return "DISPLAY=" + std::string(x_display);
  return std::nullopt;
}

std::string NoDisplayMessage(const std::optional<std::string>& tried) {
  // Reading *tried when it is empty is undefined, so this return must come first.
  if (!tried)
    return "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return "cannot open a window: no display at " + *tried;
}

}  // namespace sweatly
