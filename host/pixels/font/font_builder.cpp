// Putting a code page 437 font together from console fonts.
#include "host/pixels/font/font_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/common/cp437.h"

namespace sweatly {
namespace {

constexpr char32_t kRightTriangle = 0x25BA;  // code 16
constexpr char32_t kLeftTriangle = 0x25C4;   // code 17

// Triangles on rows 2-12, seven pixels long at the middle row (7) and one
// shorter each row away from it, pointing right from the left edge or left
// from the right edge.
GlyphRows Triangle(bool pointing_right) {
  constexpr int kTop = 2, kMiddle = 7, kBottom = 12, kLongest = 7;
  GlyphRows rows{};
  for (int row = kTop; row <= kBottom; ++row) {
    const int length = kLongest - std::abs(row - kMiddle);
    const uint8_t from_left = uint8_t(0xFF00 >> length);
    rows[row] = pointing_right ? from_left : uint8_t(0xFF >> (kGlyphWidth - length));
  }
  return rows;
}

}  // namespace

std::optional<GlyphRows> RuleGlyph(char32_t scalar) {
  if (scalar == kRightTriangle) return Triangle(true);
  if (scalar == kLeftTriangle) return Triangle(false);
  return std::nullopt;
}

std::optional<Cp437Font> BuildCp437Font(const std::vector<PsfFont>& fonts, std::string& error) {
  for (const PsfFont& font : fonts) {
    if (font.width != kGlyphWidth || font.height != kGlyphHeight) {
      error = "every font must be 8x16";
      return std::nullopt;
    }
  }
  Cp437Font result{};
  std::string missing;
  for (int code = 0; code < kFontCodes; ++code) {
    const char32_t scalar = Cp437ToUnicode(uint8_t(code));
    const std::vector<uint8_t>* found = nullptr;
    for (const PsfFont& font : fonts) {
      if ((found = font.Find(scalar))) break;
    }
    if (found) {
      std::copy(found->begin(), found->end(), result[code].begin());
    } else if (const std::optional<GlyphRows> drawn = RuleGlyph(scalar)) {
      result[code] = *drawn;
    } else {
      char name[16];
      std::snprintf(name, sizeof name, " %02X", code);
      missing += name;
    }
  }
  if (!missing.empty()) {
    error = "no glyph for the codes" + missing;
    return std::nullopt;
  }
  return result;
}

}  // namespace sweatly
