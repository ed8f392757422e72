// The help text of the program on a terminal.
#include "host/terminal/usage_text.h"

#include <string_view>

#include "host/common/help_texts.h"

namespace sweatly {
namespace {

// The compiler joins neighbouring literals with nothing between them, so each line carries its own
// newline; without it two lines of the help would run together.
constexpr std::string_view kSynopsis =
    "Usage: sweatly [OPTION]\n"
    "Work out the calories burnt by a bout of exercise from a weight in pounds,\n"
    "the minutes and one of twenty activities, on a full-screen form in a\n"
    "terminal of at least 80x24.\n";

constexpr std::string_view kKeysOnTerminal =
    "  Ctrl-C ends it at any time; Ctrl-Z suspends it until fg.\n";

// Descriptions start nine columns in, and wrapped lines are padded to match. A signal's number is
// added to 128: SIGINT is 2, hence the 130 for Ctrl-C.
constexpr std::string_view kExitStatus =
    "Exit status:\n"
    "  0      a normal end\n"
    "  1      an error stop (such as a total that does not fit), or a terminal\n"
    "         that cannot run the program\n"
    "  2      a wrong command line\n"
    "  128+N  ended by signal N (Ctrl-C gives 130)\n";

// Descriptions start 13 columns in; the three locale names are too long for that, so theirs begins
// on the next line. An escaped quote takes one column in the output, not two.
constexpr std::string_view kEnvironment =
    "Environment:\n"
    "  TERM       the terminal's type: needed, not \"dumb\"; picks line drawing\n"
    "  COLORTERM  \"truecolor\" or \"24bit\" gives exact colours; else TERM decides\n"
    "             between 256 colours, 16, and none on vt100 to vt520\n"
    "  NO_COLOR   when set and not empty: reverse video and bold, no colours\n"
    "  LC_ALL, LC_CTYPE, LANG\n"
    "             a UTF-8 locale draws frames in Unicode, any other with the\n"
    "             terminal's line-drawing characters\n";

constexpr std::string_view kSeeAlso = "The manual: man sweatly\n";

}  // namespace

std::string TerminalUsageText() {
  // Designated initializers must keep the order in which the struct declares its fields.
  return HelpText({.synopsis = kSynopsis,
                   .own_keys = kKeysOnTerminal,
                   .exit_status = kExitStatus,
                   .environment = kEnvironment,
                   .see_also = kSeeAlso});
}

}  // namespace sweatly
