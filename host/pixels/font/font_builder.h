// Puts a code page 437 font together from console fonts: each code takes
// its glyph from the first font that has one for the code's Unicode scalar;
// the few that none has are drawn by rule, and so are the single and double
// box lines (B3h-DAh), so that they sit where the VGA cell has them and join
// whichever two meet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/pixels/font/cp437_font.h"
#include "host/pixels/font/psf_font.h"

namespace sweatly {

// The glyph drawn by rule for scalar, for the pictographs the console fonts
// lack (the two side-pointing triangles).
std::optional<GlyphRows> RuleGlyph(char32_t scalar);

// The lines a box-drawing glyph has on each side: 0 none, 1 single, 2 double.
struct LineArms {
  int up = 0, down = 0, left = 0, right = 0;
};
// The arms of a code page 437 line-drawing code (B3h-DAh), if it is one.
std::optional<LineArms> LineArmsOf(uint8_t code);

// The line-drawing glyph with these arms, drawn as the VGA cell draws them:
// a single line two pixels wide (columns 3-4) or one scan line high (line
// 7); a double line two such pairs (columns 2-3 and 5-6) or two scan lines
// (5 and 7), with the space between them kept open where lines meet.
GlyphRows LineGlyph(const LineArms& arms);

// The font, or nothing with the codes left without a glyph named in error.
// Every font must be 8x16.
std::optional<Cp437Font> BuildCp437Font(const std::vector<PsfFont>& fonts, std::string& error);

}  // namespace sweatly
