/*
 * Words the message for a window that cannot open, and picks out the display the environment
 * names. The variables' values come in as arguments, so nothing here reads the environment itself;
 * a null or empty value counts as unset. NoDisplayMessage falls back on NoDisplayReason when no
 * display was tried.
 */
#include "host/sdl/desktop_words.h"

namespace sweatly {

std::string_view DisplayVariables(Desktop desktop) {
  return desktop == Desktop::kXOrWayland ? "DISPLAY or WAYLAND_DISPLAY" : "";
}

std::string NoDisplayReason(Desktop desktop) {
  const std::string_view variables = DisplayVariables(desktop);
  std::string reason = "no display";
  if (!variables.empty()) reason += " (" + std::string(variables) + ")";
  return reason;
}

std::optional<std::string> NamedDisplay(Desktop desktop, const char* wayland_display,
                                        const char* x_display) {
  if (desktop != Desktop::kXOrWayland) return std::nullopt;
  if (wayland_display && *wayland_display) return "WAYLAND_DISPLAY=" + std::string(wayland_display);
  if (x_display && *x_display) return "DISPLAY=" + std::string(x_display);
  return std::nullopt;
}

bool WaylandReachable(const char* wayland_display, const char* runtime_dir) {
  if (!wayland_display || !*wayland_display) return false;
  // Only a relative name needs runtime_dir: "/tmp/w" passes without it, "wayland-0" does not.
  return wayland_display[0] == '/' || (runtime_dir && *runtime_dir);
}

std::string NoDisplayMessage(Desktop desktop, const std::optional<std::string>& tried) {
  if (!tried) return "cannot open a window: " + NoDisplayReason(desktop);
  return "cannot open a window: no display at " + *tried;
}

}  // namespace sweatly
