// Puts a code page 437 font together from console fonts: each code takes
// its glyph from the first font that has one for the code's Unicode scalar;
// the few that none has are drawn by rule.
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

// The font, or nothing with the codes left without a glyph named in error.
// Every font must be 8x16.
std::optional<Cp437Font> BuildCp437Font(const std::vector<PsfFont>& fonts, std::string& error);

}  // namespace sweatly
