// How the renderer is set up from TERM, COLORTERM, NO_COLOR and the locale.
#include "host/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <string>

namespace sweatly {
namespace {

TEST(TerminalCapabilitiesTest, OptionsFromTheEnvironment) {
  struct Case {
    TerminalDescription terminal;
    ColorMode colors;
    GlyphMode glyphs;
    bool erase, ask_for_repeat;
  };
  using C = ColorMode;
  using G = GlyphMode;
  const char* ascii = "ANSI_X3.4-1968";
  const Case cases[] = {
      {{"xterm-256color", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"xterm-256color", "truecolor", nullptr, "UTF-8"}, C::kTrueColor, G::kUnicode, true, true},
      {{"xterm", "24bit", nullptr, "UTF-8"}, C::kTrueColor, G::kUnicode, true, true},
      {{"xterm", "yes", nullptr, "UTF-8"}, C::kBasic16, G::kUnicode, true, true},
      {{"xterm-256color", "truecolor", "1", "UTF-8"}, C::kMonochrome, G::kUnicode, true, true},
      {{"xterm", nullptr, "", "UTF-8"}, C::kBasic16, G::kUnicode, true, true},  // empty: unset
      {{"XTERM", nullptr, nullptr, ascii}, C::kBasic16, G::kLineDrawing, true, true},
      {{"xterm-bce", nullptr, nullptr, ascii}, C::kBasic16, G::kLineDrawing, true, true},
      // Terminals with TERMs of their own: 256 colours without COLORTERM.
      {{"xterm-kitty", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"xterm-ghostty", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"foot", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"foot-extra", nullptr, nullptr, ascii}, C::kPalette256, G::kLineDrawing, true, true},
      {{"alacritty", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"wezterm", "truecolor", nullptr, "UTF-8"}, C::kTrueColor, G::kUnicode, true, true},
      // Never queried: the console reads ESC P as a palette change, screen
      // passes it to the terminal outside, the rest take it unreliably.
      {{"linux", nullptr, nullptr, "ISO-8859-1"}, C::kBasic16, G::kLineDrawing, true, false},
      {{"screen", nullptr, nullptr, ascii}, C::kBasic16, G::kLineDrawing, false, false},
      {{"screen.xterm-256color", nullptr, nullptr, "UTF-8"},
       C::kPalette256,
       G::kUnicode,
       false,
       false},
      {{"screen-bce", nullptr, nullptr, ascii}, C::kBasic16, G::kLineDrawing, true, false},
      {{"tmux-256color", nullptr, nullptr, "utf8"}, C::kPalette256, G::kUnicode, false, false},
      {{"rxvt-unicode-256color", nullptr, nullptr, "C"},
       C::kPalette256,
       G::kLineDrawing,
       true,
       false},
      // DEC's terminals have no colour: reverse video and bold instead.
      {{"vt100", nullptr, nullptr, ascii}, C::kMonochrome, G::kLineDrawing, false, false},
      {{"vt220", nullptr, nullptr, ascii}, C::kMonochrome, G::kLineDrawing, false, false},
      {{"vt220", "truecolor", nullptr, ascii}, C::kTrueColor, G::kLineDrawing, false, false},
      // Unknown: plain colours, ASCII, nothing that could show as garbage.
      {{"ansi", nullptr, nullptr, ascii}, C::kBasic16, G::kAscii, false, false},
      {{"vt", nullptr, nullptr, ascii}, C::kBasic16, G::kAscii, false, false},
      {{"stupid", nullptr, nullptr, ascii}, C::kBasic16, G::kAscii, false, false},
      {{nullptr, nullptr, nullptr, nullptr}, C::kBasic16, G::kAscii, false, false},
  };
  for (const Case& c : cases) {
    RenderOptions options = ChooseRenderOptions(c.terminal);
    const char* term = c.terminal.term ? c.terminal.term : "(unset)";
    EXPECT_EQ(options.colors, c.colors) << term;
    EXPECT_EQ(options.glyphs, c.glyphs) << term;
    EXPECT_EQ(options.erase_uses_background, c.erase) << term;
    EXPECT_EQ(options.ask_for_repeat, c.ask_for_repeat) << term;
    EXPECT_FALSE(options.repeats_characters) << term << ": only once the terminal confirms it";
  }
}

// Every family the host knows, by a TERM of its own and with nothing else
// said (no COLORTERM, no UTF-8): what each is held to have.
TEST(TerminalCapabilitiesTest, EachFamilysOwnCapabilities) {
  struct Case {
    const char* term;
    ColorMode colors;
    GlyphMode glyphs;  // kLineDrawing where the family has the DEC set
    bool erase, ask_for_repeat;
  };
  using C = ColorMode;
  using G = GlyphMode;
  const Case cases[] = {
      {"xterm-kitty", C::kPalette256, G::kLineDrawing, true, true},
      {"xterm-ghostty", C::kPalette256, G::kLineDrawing, true, true},
      {"xterm", C::kBasic16, G::kLineDrawing, true, true},
      {"linux", C::kBasic16, G::kLineDrawing, true, false},
      {"screen", C::kBasic16, G::kLineDrawing, false, false},
      {"tmux", C::kBasic16, G::kLineDrawing, false, false},
      {"rxvt", C::kBasic16, G::kLineDrawing, true, false},
      {"urxvt", C::kBasic16, G::kLineDrawing, true, false},
      {"foot", C::kPalette256, G::kLineDrawing, true, true},
      {"wezterm", C::kPalette256, G::kLineDrawing, true, true},
      {"kitty", C::kPalette256, G::kLineDrawing, true, true},
      {"alacritty", C::kPalette256, G::kLineDrawing, true, true},
      {"putty", C::kBasic16, G::kLineDrawing, true, false},
      {"konsole", C::kBasic16, G::kLineDrawing, true, false},
      {"gnome", C::kBasic16, G::kLineDrawing, true, false},
      {"vte", C::kBasic16, G::kLineDrawing, true, false},
      {"iterm", C::kBasic16, G::kLineDrawing, true, false},
      {"iterm2", C::kBasic16, G::kLineDrawing, true, false},
      {"st", C::kBasic16, G::kLineDrawing, false, false},
      {"mlterm", C::kBasic16, G::kLineDrawing, false, false},
      {"eterm", C::kBasic16, G::kLineDrawing, false, false},
      {"nsterm", C::kBasic16, G::kLineDrawing, false, false},
      {"vt102", C::kMonochrome, G::kLineDrawing, false, false},
      {"vt520", C::kMonochrome, G::kLineDrawing, false, false},
      {"dumb", C::kBasic16, G::kAscii, false, false},
  };
  for (const Case& c : cases) {
    const RenderOptions options = ChooseRenderOptions({.term = c.term, .codeset = "C"});
    EXPECT_EQ(options.colors, c.colors) << c.term;
    EXPECT_EQ(options.glyphs, c.glyphs) << c.term;
    EXPECT_EQ(options.erase_uses_background, c.erase) << c.term;
    EXPECT_EQ(options.ask_for_repeat, c.ask_for_repeat) << c.term;
  }
}

// The queries the host sends at start-up: the one for synchronized output
// (DECRQM) to every terminal that takes it silently, the one for REP
// (XTGETTCAP) only where it neither shows nor travels on, and neither to a
// terminal program that shows them as text, whatever TERM it gives.
TEST(TerminalCapabilitiesTest, QueriesOnlyWhereTheyDoNotShow) {
  struct Case {
    const char* term;
    const char* term_program;
    bool mode_query, capability_query;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, true, true},
      {"xterm-256color", "Apple_Terminal", false, false},
      {"xterm", "Apple_Terminal", false, false},
      {"screen-256color", "Apple_Terminal", false, false},  // screen inside it
      {"xterm-256color", "apple_terminal", true, true},     // its name is exact
      {"nsterm-256color", nullptr, false, false},           // the same terminal by its own TERM
      {"xterm-256color", "iTerm.app", true, true},
      {"xterm-256color", "", true, true},
      {"tmux-256color", "tmux", true, false},
      {"linux", nullptr, true, false},
      {"screen", nullptr, true, false},
      {"vt220", nullptr, true, false},
      {"foot", nullptr, true, true},
      {"dumb", nullptr, true, false},
      {nullptr, nullptr, true, false},
  };
  for (const Case& c : cases) {
    const RenderOptions options =
        ChooseRenderOptions({.term = c.term, .codeset = "UTF-8", .term_program = c.term_program});
    const std::string where = std::string(c.term ? c.term : "(unset)") + " in " +
                              (c.term_program ? c.term_program : "(unset)");
    EXPECT_EQ(options.ask_for_synchronized_output, c.mode_query) << where;
    EXPECT_EQ(options.ask_for_repeat, c.capability_query) << where;
  }
}

}  // namespace
}  // namespace sweatly
