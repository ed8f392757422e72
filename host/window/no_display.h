// The one line sweatly-window ends with when there is no display to open its
// window on, naming the display it tried; the only place that words it.
#pragma once

#include <optional>
#include <string>

namespace sweatly {

// The display the environment names, as "WAYLAND_DISPLAY=wayland-0" or
// "DISPLAY=:0" (Wayland first, as SDL tries it), if it names one.
std::optional<std::string> NamedDisplay(const char* wayland_display, const char* x_display);

// "cannot open a window: ..." for the display tried, or for none named.
std::string NoDisplayMessage(const std::optional<std::string>& tried);

}  // namespace sweatly
