/*
 * Words the lack of a display, naming the variables only where the desktop uses them: "no display
 * (DISPLAY or WAYLAND_DISPLAY)", otherwise just "no display".
 */
#include "host/window/desktop_words.h"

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

}  // namespace sweatly
