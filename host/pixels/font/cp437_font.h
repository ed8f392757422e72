// An 8x16 bitmap font of all 256 code page 437 codes.
#pragma once

#include <array>
#include <cstdint>

namespace sweatly {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFontCodes = 256;

// Rows top to bottom; bit 7 of a row is its leftmost pixel.
using GlyphRows = std::array<uint8_t, kGlyphHeight>;
using Cp437Font = std::array<GlyphRows, kFontCodes>;

// The font built into the programs: converted from free console fonts by
// sweatly_make_font (see font_builder.h) and committed as built_in_font.cpp.
const Cp437Font& BuiltInFont();

}  // namespace sweatly
