// How a terminal can show the screen: its colours and its characters.
#pragma once

namespace sweatly {

enum class ColorMode {
  kTrueColor,   // exact PC palette through 24-bit SGR
  kPalette256,  // nearest fixed entries 16-255 of a 256-colour palette
  kBasic16,     // SGR 30-37/40-47 with bright forms 90-97/100-107
  kMonochrome,  // NO_COLOR: reverse video and bold keep the meaning
};

enum class GlyphMode {
  kUnicode,      // UTF-8 locale: the standard code page 437 glyphs
  kLineDrawing,  // no UTF-8: the terminal's DEC line-drawing set, ASCII stand-ins
  kAscii,        // no UTF-8 and no line-drawing set: ASCII stand-ins only
};

struct RenderOptions {
  ColorMode colors = ColorMode::kBasic16;
  GlyphMode glyphs = GlyphMode::kUnicode;
  // Erasing fills cells with the current background colour (bce), so runs of
  // coloured blanks may be sent as an erase (ECH, EL).
  bool erase_uses_background = false;
  // The terminal repeats the last character written on CSI n b (REP): set
  // only once the terminal has confirmed it.
  bool repeats_characters = false;
  // The terminal may be asked whether it has REP (XTGETTCAP): it takes a
  // device control string without showing it or passing it on.
  bool ask_for_repeat = false;
  // The terminal may be asked whether it knows synchronized output (DECRQM):
  // it takes a control sequence it does not know without showing it.
  bool ask_for_synchronized_output = false;
};

}  // namespace sweatly
