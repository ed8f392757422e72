// A cell as the terminal shows it, and whether two cells look alike: the
// one answer the renderer uses to skip, merge and erase cells.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "host/terminal/render/sgr.h"

namespace sweatly {

// The glyph's table key (GlyphTable::Key) and the pen it is drawn with,
// filled out to eight bytes so that two compare as one word.
struct ShownCell {
  uint8_t glyph = 0;
  Pen pen;
  uint8_t unused[2] = {0, 0};
};
static_assert(sizeof(ShownCell) == 8 && std::has_unique_object_representations_v<ShownCell>,
              "a shown cell's bytes are its value");

// Where the glyph's byte stands in a cell's word, and a key as that byte.
inline constexpr int kKeyShift =
    std::countr_zero(std::bit_cast<uint64_t>(ShownCell{1, Pen{0, 0, false, false, false}}));
inline constexpr uint64_t KeyWordBits(uint8_t key) {
  return uint64_t{key} << kKeyShift;
}

// The bits of a cell's foreground in its word: on a blank they do not show.
inline constexpr uint64_t kForegroundBits =
    std::bit_cast<uint64_t>(ShownCell{0, Pen{-1, 0, false, false, false}});

// The bits of a cell's word that show: on a blank, all but the foreground's.
inline constexpr uint64_t ShowingBits(bool blank) {
  return blank ? ~kForegroundBits : ~uint64_t{0};
}

// True when a blank drawn with either pen looks the same: the foreground
// (and in the monochrome mode nothing else) does not show on a blank.
inline bool BlankLooksSame(const Pen& a, const Pen& b) {
  return a.background == b.background && a.blink == b.blink && a.bold == b.bold &&
         a.reverse == b.reverse;
}

// True when the two cells look the same; blank is the key of the blank
// glyph. Inline: it is asked for every cell of every changed row.
inline bool LooksAlike(const ShownCell& a, const ShownCell& b, uint8_t blank) {
  const uint64_t differ = std::bit_cast<uint64_t>(a) ^ std::bit_cast<uint64_t>(b);
  return (differ & ShowingBits(a.glyph == blank)) == 0;
}

}  // namespace sweatly
