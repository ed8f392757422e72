// The help text of the program in a window.
#include "host/sdl/usage_text.h"

#include <string_view>

#include "host/common/help_texts.h"

namespace sweatly {
namespace {

constexpr std::string_view kSynopsis =
    "Usage: sweatly-window [OPTION]\n"
    "Work out the calories burnt by a bout of exercise from a weight in pounds,\n"
    "the minutes and one of twenty activities, in a window that shows the PC's\n"
    "80x25 colour text screen and plays its beep.\n";

constexpr std::string_view kOwnOptions =
    "      --volume=N       the beep's loudness, 0 to 100 per cent (100 by default)\n"
    "      --mute           no sound at all\n"
    "      --square-pixels  square pixels (1:1), not the monitor's 4:3 picture\n";

constexpr std::string_view kKeysInWindow =
    "  Alt+Enter switches full screen on and off; PrtScr saves the picture as\n"
    "  sweatly-DATE-TIME.png in the current directory (the title says where);\n"
    "  Ctrl+Shift+C copies the screen's text to the clipboard; closing the\n"
    "  window ends the program at any time.\n";

constexpr std::string_view kExitStatus =
    "Exit status:\n"
    "  0      a normal end, closing the window included\n"
    "  1      an error stop (such as a total that does not fit), or no window\n"
    "         could be opened\n"
    "  2      a wrong command line\n"
    "  128+N  ended by signal N (SIGINT gives 130)\n";

// The desktop's variables are named only where the system has them.
constexpr std::string_view kEnvironmentOnXOrWayland =
    "Environment:\n"
    "  DISPLAY, WAYLAND_DISPLAY  the desktop the window opens on\n"
    "  SDL_AUDIODRIVER           the sound output; \"dummy\" keeps it silent\n";
constexpr std::string_view kEnvironmentOnOwnDesktop =
    "Environment:\n"
    "  SDL_AUDIODRIVER  the sound output; \"dummy\" keeps it silent\n";

constexpr std::string_view kSeeAlso = "The manual: man sweatly-window\n";

}  // namespace

std::string WindowUsageText(Desktop desktop) {
  return HelpText({.synopsis = kSynopsis,
                   .own_options = kOwnOptions,
                   .own_keys = kKeysInWindow,
                   .exit_status = kExitStatus,
                   .environment = desktop == Desktop::kXOrWayland ? kEnvironmentOnXOrWayland
                                                                  : kEnvironmentOnOwnDesktop,
                   .see_also = kSeeAlso});
}

}  // namespace sweatly
