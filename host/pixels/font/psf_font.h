// A Linux console font (PSF version 1 or 2) read from its bytes: the glyph
// bitmaps and the table of which Unicode scalars each glyph shows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sweatly {

struct PsfFont {
  int width = 0;                             // pixels; only fonts 8 pixels wide are read
  int height = 0;                            // pixels, one byte per row
  std::vector<std::vector<uint8_t>> glyphs;  // rows top to bottom, bit 7 leftmost
  std::map<char32_t, int> glyph_of;          // scalar -> glyph index

  // The rows of the glyph that shows scalar, if the font has one.
  const std::vector<uint8_t>* Find(char32_t scalar) const;
};

// Reads a font; on a malformed or unsupported font returns nothing and says
// why in error.
std::optional<PsfFont> ReadPsfFont(std::span<const uint8_t> bytes, std::string& error);

}  // namespace sweatly
