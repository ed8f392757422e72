// What the terminal is sent for each code page 437 character code, in each
// glyph mode: UTF-8, the DEC line-drawing set with ASCII stand-ins, or ASCII.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/terminal/render/render_options.h"

namespace sweatly {

// The character set a glyph's byte must be read in.
enum class Charset : uint8_t {
  kEither,    // the same in ASCII and in the DEC line-drawing set (0x20-0x5E)
  kAscii,     // ASCII only: the DEC set shows something else for this byte
  kGraphics,  // a byte of the DEC special graphics set
};

struct Glyph {
  static constexpr size_t kMostBytes = 4;
  std::array<char, kMostBytes> bytes{};
  uint8_t size = 0;
  Charset charset = Charset::kEither;
  std::string_view View() const { return {bytes.data(), size}; }
};

// The glyphs of all 256 codes in one mode.
class GlyphTable {
 public:
  explicit GlyphTable(GlyphMode mode);
  const Glyph& operator[](uint8_t code) const { return glyphs_[code]; }
  // The lowest code that shows the same glyph: codes that look alike compare
  // equal through it.
  uint8_t Key(uint8_t code) const { return keys_[code]; }
  // The key of a blank cell (code 32).
  uint8_t BlankKey() const { return keys_[32]; }

 private:
  std::array<Glyph, 256> glyphs_{};
  std::array<uint8_t, 256> keys_{};
};

// The glyph one code gets in one mode.
Glyph GlyphFor(GlyphMode mode, uint8_t code);

}  // namespace sweatly
