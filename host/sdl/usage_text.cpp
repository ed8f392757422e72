// The help text of the program in a window.
#include "host/sdl/usage_text.h"

#include <string_view>

#include "host/common/help_texts.h"

namespace sweatly {
namespace {

// Keeps the sections of the window program's help as constant pieces of text and hands them to
// HelpText, which returns the whole. Only the environment section varies: the desktop passed in
// picks one of two texts. The wording is tied to the option, key and exit code handling by hand
// alone, so a change there has to be repeated here.
constexpr std::string_view kSynopsis =
    "Usage: sweatly-window [OPTION]\n"
    "Work out the calories burnt by a bout of exercise from a weight in pounds,\n"
    "the minutes and one of twenty activities, in a window that shows the PC's\n"
    "80x25 colour text screen and plays its beep.\n";

// The own options' descriptions start at this column, the common ones'
// with them.
constexpr size_t kDescriptionColumn = 23;
// Descriptions begin after 23 characters, as kDescriptionColumn says: six spaces, the ten
// characters of --volume=N and seven spaces. --square-pixels leaves just two spaces, so a longer
// name means moving the column and every line's padding together.
constexpr std::string_view kOwnOptions =
    "      --volume=N       the beep's loudness, 0 to 100 per cent (100 by default)\n"
    "      --mute           no sound at all\n"
    "      --sharp          every scan line whole: the height a whole multiple,\n"
    "                       only the width stretched to about 4:3\n"
    "      --square-pixels  square pixels (1:1), not the monitor's 4:3 picture\n"
    "      --fullscreen     start full screen\n";

constexpr std::string_view kKeysInWindow =
    "  Alt+Enter switches full screen on and off; Ctrl+Shift+P switches the\n"
    "  picture between smooth 4:3, sharp and square pixels; PrtScr saves the\n"
    "  picture as sweatly-DATE-TIME.png in the current directory (the title\n"
    "  says where for a few seconds); Ctrl+Shift+C copies the screen's text to\n"
    "  the clipboard; closing the window ends the program at any time.\n";

// A shell reports a process ended by a signal as 128 plus its number: SIGINT is 2, hence 130. This
// relies on SdlVideo keeping SDL from installing its own signal handlers.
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
  // Designated initializers must follow the order in which the struct declares its fields;
  // swapping two of them does not compile.
  return HelpText({.synopsis = kSynopsis,
                   .own_options = kOwnOptions,
                   .description_column = kDescriptionColumn,
                   .own_keys = kKeysInWindow,
                   .exit_status = kExitStatus,
                   .environment = desktop == Desktop::kXOrWayland ? kEnvironmentOnXOrWayland
                                                                  : kEnvironmentOnOwnDesktop,
                   .see_also = kSeeAlso});
}

}  // namespace sweatly
