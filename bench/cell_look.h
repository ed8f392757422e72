// What a screen cell looks like on an xterm-compatible terminal in one colour
// mode: its glyph, its colours as terminal colour numbers and its blink. The
// benchmark's references (ncurses and the lower bound) and its screen check
// all work from this one mapping, so they draw exactly what the program's
// renderer is meant to draw.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_state.h"
#include "host/terminal/render/render_options.h"

namespace sweatly::bench {

// The rows and columns of the terminal the benchmark draws on: the whole
// screen, so that row 25 is drawn and counted.
inline constexpr int kTerminalRows = 25;
inline constexpr int kTerminalColumns = 80;

struct Look {
  char32_t glyph = U' ';
  int16_t foreground = 0;  // terminal colour number 0-255
  int16_t background = 0;  // terminal colour number 0-255
  bool blink = false;
  bool operator==(const Look&) const = default;
};

// A terminal colour number of a PC colour (0-15): ANSI 0-15 in the 16-colour
// mode, the nearest entry 16-255 of the xterm palette in the 256-colour mode,
// both worked out from their definitions (tests/support/reference_colors.h), not
// taken from the renderer's tables.
int TerminalColor(ColorMode mode, int pc_color);

// The look of a cell; only kBasic16 and kPalette256 are supported.
Look LookOf(ColorMode mode, const Cell& cell);

// A blank shows only its background (and nothing of blink or foreground).
bool IsBlank(const Look& look);
// True when the terminal shows the two looks alike.
bool LooksAlike(const Look& a, const Look& b);

// True when the terminal picture of next (its looks and its cursor) differs
// from that of before; always for the first frame (before null).
bool PictureChanges(const ScreenState* before, const ScreenState& next, ColorMode mode);

// Bytes of the glyph in UTF-8.
int Utf8Length(char32_t glyph);

// SGR parameters that select a terminal colour number, as xterm-256color's
// setaf and setab write them: 30-37/90-97/38;5;n and 40-47/100-107/48;5;n.
std::string ForegroundParameters(int color);
std::string BackgroundParameters(int color);

const char* ColorModeName(ColorMode mode);

}  // namespace sweatly::bench
