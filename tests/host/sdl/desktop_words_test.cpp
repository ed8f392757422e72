// The window's words for its desktop: the variables DISPLAY and
// WAYLAND_DISPLAY where windows go through X11 or Wayland, and no such names
// on a system with a desktop of its own.
#include "host/sdl/desktop_words.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/sdl/usage_text.h"

namespace sweatly {
namespace {

TEST(DesktopWords, NameTheDisplayVariablesOnlyWhereTheSystemHasThem) {
  struct Case {
    Desktop desktop;
    const char* reason;
    bool help_names_them;
  };
  const Case cases[] = {
      {Desktop::kXOrWayland, "no display (DISPLAY or WAYLAND_DISPLAY)", true},
      {Desktop::kSystemOwn, "no display", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoDisplayReason(c.desktop), c.reason);
    const std::string help = WindowUsageText(c.desktop);
    EXPECT_EQ(help.find("DISPLAY") != std::string::npos, c.help_names_them) << help;
    EXPECT_NE(help.find("  SDL_AUDIODRIVER  "), std::string::npos) << help;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// The display a window would open on, named in the one line for no display:
// Wayland's first, as SDL tries it, an empty variable as none; on a system
// with a desktop of its own, none.
TEST(DesktopWords, TheNoDisplayLineNamesTheDisplayTried) {
  struct Case {
    Desktop desktop;
    const char* wayland;
    const char* x;
    const char* line;
  };
  const Case cases[] = {
      {Desktop::kXOrWayland, nullptr, ":9", "cannot open a window: no display at DISPLAY=:9"},
      {Desktop::kXOrWayland, "wayland-1", ":9",
       "cannot open a window: no display at WAYLAND_DISPLAY=wayland-1"},
      {Desktop::kXOrWayland, "", ":9", "cannot open a window: no display at DISPLAY=:9"},
      {Desktop::kXOrWayland, "", "",
       "cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY)"},
      {Desktop::kXOrWayland, nullptr, nullptr,
       "cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY)"},
      {Desktop::kSystemOwn, "wayland-1", ":9", "cannot open a window: no display"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NoDisplayMessage(c.desktop, NamedDisplay(c.desktop, c.wayland, c.x)), c.line)
        << (c.wayland ? c.wayland : "-") << " " << (c.x ? c.x : "-");
}

}  // namespace
}  // namespace sweatly
