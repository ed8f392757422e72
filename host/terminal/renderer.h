// Turns the program's screen into terminal output: it keeps what the
// terminal shows and sends only what changed, as one buffer per frame.
#pragma once

#include <string>

#include "console/screen_state.h"

namespace sweatly {

enum class ColorMode {
  kTrueColor,   // exact CGA palette through 24-bit SGR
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
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options);
  // The terminal's size; the next frame repaints everything. Below 80x24 the
  // frame is a centred notice of the size needed instead of the screen.
  void Resize(int rows, int columns);
  // Forget what the terminal shows (after a resume); the next frame repaints whole.
  void Invalidate();
  // Appends to out the bytes that bring the terminal to show screen; appends
  // nothing when the terminal already shows it.
  void Frame(const ScreenState& screen, std::string& out);

 private:
  struct State;
  RenderOptions options_;
  int rows_ = 24;
  int columns_ = 80;
  bool valid_ = false;
  ScreenState shown_;
};

}  // namespace sweatly
