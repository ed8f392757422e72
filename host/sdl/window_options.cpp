// sweatly-window's own options.
#include "host/sdl/window_options.h"

#include <charconv>

namespace sweatly {

// Turns the given options into WindowOptions in one pass, a later one overriding an earlier one,
// and returns at the first bad volume with the reason in problem. --mute is only noted in the loop
// and applied after it, so it beats --volume in either order.
WindowOptionsRead ReadWindowOptions(const std::vector<GivenOption>& given) {
  WindowOptionsRead read;
  bool muted = false;
  for (const GivenOption& option : given) {
    if (option.name == "mute") {
      muted = true;
    } else if (option.name == "sharp") {
      read.options.shape = PixelShape::kSharp;
    } else if (option.name == "square-pixels") {
      read.options.shape = PixelShape::kSquare;
    } else if (option.name == "fullscreen") {
      read.options.full_screen = true;
    } else if (option.name == "volume") {
      int volume = -1;
      const char* end = option.value.data() + option.value.size();
      const auto [stop, error] = std::from_chars(option.value.data(), end, volume);
      // The stop test refuses trailing text: "50x" parses as 50 but stops before the x.
      if (error != std::errc() || stop != end || volume < 0 || volume > kFullVolume) {
        read.problem = "invalid volume '" + option.value + "' (a whole number from 0 to 100)";
        return read;
      }
      read.options.volume = volume;
    }
  }
  if (muted) read.options.volume = 0;
  return read;
}

}  // namespace sweatly
