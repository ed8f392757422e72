// A cell as the terminal shows it, and whether two cells look alike: the
// one answer the renderer uses to skip, merge and erase cells.
#pragma once

#include <cstdint>

#include "host/terminal/render/sgr.h"

namespace sweatly {

// The glyph's table key (GlyphTable::Key) and the pen it is drawn with.
struct ShownCell {
  uint8_t glyph = 0;
  Pen pen;
};

// True when a blank drawn with either pen looks the same: the foreground
// (and in the monochrome mode nothing else) does not show on a blank.
inline bool BlankLooksSame(const Pen& a, const Pen& b) {
  return a.background == b.background && a.blink == b.blink && a.bold == b.bold &&
         a.reverse == b.reverse;
}

// True when the two cells look the same; blank is the key of the blank
// glyph. Inline: it is asked for every cell of every changed row.
inline bool LooksAlike(const ShownCell& a, const ShownCell& b, uint8_t blank) {
  if (a.glyph != b.glyph) return false;
  if (a.glyph == blank) return BlankLooksSame(a.pen, b.pen);
  return a.pen == b.pen;
}

}  // namespace sweatly
