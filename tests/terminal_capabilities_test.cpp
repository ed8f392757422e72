// How the renderer is set up from TERM, COLORTERM, NO_COLOR and the locale.
#include "host/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

namespace sweatly {
namespace {

// ChooseRenderOptions is given the four strings directly, so the result does not hang on the
// environment the tests run in.
TEST(TerminalCapabilitiesTest, OptionsFromTheEnvironment) {
  struct Case {
    // In the order TERM, COLORTERM, NO_COLOR, character set of the locale; a null pointer is a
    // value that is not set.
    TerminalDescription terminal;
    ColorMode colors;
    GlyphMode glyphs;
    bool erase, repeat;
  };
  using C = ColorMode;
  using G = GlyphMode;
  // The rows pin which setting wins. NO_COLOR of "1" beats truecolor; COLORTERM raises the colours
  // for truecolor and 24bit but not for yes. The name screen.xterm-256color contains xterm yet
  // gets neither erase nor repeat, so matching xterm anywhere in TERM would fail here. Without
  // UTF-8 the name decides between line drawing and ASCII: vt100 draws lines, ansi and sun do not.
  const Case cases[] = {
      {{"xterm-256color", nullptr, nullptr, "UTF-8"}, C::kPalette256, G::kUnicode, true, true},
      {{"xterm-256color", "truecolor", nullptr, "UTF-8"}, C::kTrueColor, G::kUnicode, true, true},
      {{"xterm", "24bit", nullptr, "UTF-8"}, C::kTrueColor, G::kUnicode, true, true},
      {{"xterm", "yes", nullptr, "UTF-8"}, C::kBasic16, G::kUnicode, true, true},
      {{"xterm-256color", "truecolor", "1", "UTF-8"}, C::kMonochrome, G::kUnicode, true, true},
      {{"xterm", nullptr, "", "UTF-8"}, C::kBasic16, G::kUnicode, true, true},  // empty: unset
      {{"xterm", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kLineDrawing, true, true},
      {{"linux", nullptr, nullptr, "ISO-8859-1"}, C::kBasic16, G::kLineDrawing, true, false},
      {{"screen", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kLineDrawing, false, false},
      {{"screen.xterm-256color", nullptr, nullptr, "UTF-8"},
       C::kPalette256,
       G::kUnicode,
       false,
       false},
      {{"tmux-256color", nullptr, nullptr, "utf8"}, C::kPalette256, G::kUnicode, false, false},
      {{"rxvt-unicode-256color", nullptr, nullptr, "C"},
       C::kPalette256,
       G::kLineDrawing,
       true,
       false},
      {{"vt100", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kLineDrawing, false, false},
      {{"vt220", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kLineDrawing, false, false},
      {{"ansi", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kAscii, false, false},
      {{"sun", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kAscii, false, false},
      {{"stupid", nullptr, nullptr, "ANSI_X3.4-1968"}, C::kBasic16, G::kAscii, false, false},
      {{nullptr, nullptr, nullptr, nullptr}, C::kBasic16, G::kAscii, false, false},
  };
  for (const Case& c : cases) {
    RenderOptions options = ChooseRenderOptions(c.terminal);
    // The last case has a null TERM, which needs a readable label in a failure message.
    const char* term = c.terminal.term ? c.terminal.term : "(unset)";
    EXPECT_EQ(options.colors, c.colors) << term;
    EXPECT_EQ(options.glyphs, c.glyphs) << term;
    EXPECT_EQ(options.erase_uses_background, c.erase) << term;
    EXPECT_EQ(options.repeats_characters, c.repeat) << term;
  }
}

}  // namespace
}  // namespace sweatly
