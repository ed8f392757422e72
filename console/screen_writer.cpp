#include "console/screen_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sweatly::screen {
namespace {

constexpr int kLastScrollRow = ScreenState::kRows - 1;  // the last row never scrolls
constexpr int kLastColumn = ScreenState::kColumns;
constexpr int kTabWidth = 8;
constexpr uint8_t kBlank = 32;
// The codes ControlCode carries out instead of showing them: bell, tab, line
// feed, home, form feed, carriage return and the four cursor moves 28-31.
constexpr uint32_t kControlCodes = 1u << 7 | 1u << 9 | 1u << 10 | 1u << 11 | 1u << 12 | 1u << 13 |
                                   1u << 28 | 1u << 29 | 1u << 30 | 1u << 31;

bool IsControlCode(uint8_t code) {
  return code < 32 && (kControlCodes >> code & 1) != 0;
}

// Column 1 of the next row: rows 1-23 step down, rows 24 and 25 scroll.
void LineFeed(ScreenState& s) {
  if (s.row < kLastScrollRow) {
    ++s.row;
    s.column = 1;
  } else {
    Scroll(s);
  }
}

// Stores a cell, marking it when it changes.
void Store(ScreenState& s, int row, int column, Cell cell) {
  Cell& stored = s.At(row, column);
  if (stored == cell) return;
  stored = cell;
  s.changes.Mark(row, column, column);
}

// Stores one character under the cursor and advances. At the end of rows 24
// and 25 the scroll waits (pending) when nothing more of the text follows.
void StoreChar(ScreenState& s, uint8_t code, bool more_follows) {
  Store(s, s.row, s.column, Cell{code, s.attribute});
  if (s.column < kLastColumn) {
    ++s.column;
  } else if (s.row < kLastScrollRow) {
    ++s.row;
    s.column = 1;
  } else if (more_follows) {
    Scroll(s);
  } else {
    s.row = kLastScrollRow;
    s.column = ScreenState::kPendingColumn;
  }
}

// Blanks up to the next tab stop (columns 9, 17, ... 73, or the next row).
void Tab(ScreenState& s, bool more_follows) {
  const int blanks = kTabWidth - (s.column - 1) % kTabWidth;
  for (int i = 1; i <= blanks; ++i) StoreChar(s, kBlank, more_follows || i < blanks);
}

void CursorRight(ScreenState& s) {
  if (s.column < kLastColumn) {
    ++s.column;
  } else if (s.row < kLastScrollRow) {
    ++s.row;
    s.column = 1;
  }
}

void CursorLeft(ScreenState& s) {
  if (s.column > 1) {
    --s.column;
  } else if (s.row > 1) {
    --s.row;
    s.column = kLastColumn;
  }
}

#if defined(__SSE2__)
// The store of a glyph run in blocks of sixteen bytes (every x86-64 has
// SSE2; elsewhere eight at a time, below). Cells are laid out
// as code, attribute: the cells of eight codes are the codes' bytes
// interleaved with the attribute's.
class BlockStore {
 public:
  BlockStore(Cell* cells, const char* codes, uint8_t attribute)
      : cells_(cells), codes_(codes), attributes_(_mm_set1_epi8(static_cast<char>(attribute))) {}

  // Stores the glyphs of the first size codes, sixteen, eight or four at a
  // time while no byte can be a control code, and returns how many it
  // stored. The last few go as the block that ends them, over cells just
  // stored with the same values. Fewer than four are left to the caller.
  std::size_t Store(std::size_t size) {
    std::size_t count = 0;
    for (; count + 16 <= size; count += 16) {
      const __m128i codes = Load(count);
      if (AnyBelowBlank(codes)) return count;
      StoreEight(count, _mm_unpacklo_epi8(codes, attributes_));
      StoreEight(count + 8, _mm_unpackhi_epi8(codes, attributes_));
    }
    if (count == size) return size;
    if (size >= 16) {
      const __m128i codes = Load(size - 16);
      if (AnyBelowBlank(codes)) return count;
      StoreEight(size - 16, _mm_unpacklo_epi8(codes, attributes_));
      StoreEight(size - 8, _mm_unpackhi_epi8(codes, attributes_));
    } else if (size >= 8) {
      const __m128i codes = _mm_unpacklo_epi64(LoadEight(0), LoadEight(size - 8));
      if (AnyBelowBlank(codes)) return 0;
      StoreEight(0, _mm_unpacklo_epi8(codes, attributes_));
      StoreEight(size - 8, _mm_unpackhi_epi8(codes, attributes_));
    } else if (size >= 4) {
      const __m128i codes = _mm_unpacklo_epi32(LoadFour(0), LoadFour(size - 4));
      if (AnyBelowBlank(_mm_unpacklo_epi64(codes, codes))) return 0;
      const __m128i cells = _mm_unpacklo_epi8(codes, attributes_);
      StoreFour(0, cells);
      StoreFour(size - 4, _mm_unpackhi_epi64(cells, cells));
    } else {
      return 0;
    }
    return size;
  }

  // Whether any cell stored held something else before.
  bool Changed() const {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(changed_, _mm_setzero_si128())) != 0xFFFF;
  }

 private:
  static bool AnyBelowBlank(__m128i bytes) {
    const __m128i below = _mm_set1_epi8(kBlank - 1);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, below), bytes)) != 0;
  }
  __m128i Load(std::size_t at) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes_ + at));
  }
  __m128i LoadEight(std::size_t at) const {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(codes_ + at));
  }
  __m128i LoadFour(std::size_t at) const {
    int32_t four;
    std::memcpy(&four, codes_ + at, sizeof four);
    return _mm_cvtsi32_si128(four);
  }
  // Eight cells (sixteen bytes), or four in the low eight bytes.
  void StoreEight(std::size_t at, __m128i cells) {
    auto* const where = reinterpret_cast<__m128i*>(cells_ + at);
    changed_ = _mm_or_si128(changed_, _mm_xor_si128(_mm_loadu_si128(where), cells));
    _mm_storeu_si128(where, cells);
  }
  void StoreFour(std::size_t at, __m128i cells) {
    auto* const where = reinterpret_cast<__m128i*>(cells_ + at);
    const __m128i four = _mm_move_epi64(cells);
    changed_ = _mm_or_si128(changed_, _mm_xor_si128(_mm_loadl_epi64(where), four));
    _mm_storel_epi64(where, four);
  }

  Cell* const cells_;
  const char* const codes_;
  const __m128i attributes_;
  __m128i changed_ = _mm_setzero_si128();
};
#else
// True when any of the eight bytes is below 32, where the control codes are.
bool AnyBelowBlank(uint64_t bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  return ((bytes - kOnes * kBlank) & ~bytes & kOnes * 0x80) != 0;
}

// Four character codes as the low bytes of four 16-bit lanes.
uint64_t Spread(uint32_t codes) {
  uint64_t lanes = codes;
  lanes = (lanes | lanes << 16) & 0x0000FFFF0000FFFF;
  return (lanes | lanes << 8) & 0x00FF00FF00FF00FF;
}

// Without SSE2: the glyphs of text stored eight at a time while no byte can
// be a control code, as two 64-bit words of 16-bit lanes (on a little-endian
// machine; elsewhere none); returns how many, and sets changed when a cell
// changes.
std::size_t StoreEights(Cell* cells, std::string_view text, uint8_t attribute, bool& changed) {
  std::size_t count = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t attributes = 0x0100010001000100 * uint64_t{attribute};
    for (; count + 8 <= text.size(); count += 8) {
      uint64_t codes = 0;
      std::memcpy(&codes, text.data() + count, sizeof codes);
      if (AnyBelowBlank(codes)) break;
      const uint64_t now[2] = {Spread(static_cast<uint32_t>(codes)) | attributes,
                               Spread(static_cast<uint32_t>(codes >> 32)) | attributes};
      uint64_t before[2];
      std::memcpy(before, cells + count, sizeof before);
      changed |= ((before[0] ^ now[0]) | (before[1] ^ now[1])) != 0;
      std::memcpy(cells + count, now, sizeof now);
    }
  }
  return count;
}
#endif

// Stores the characters at the start of text that show as glyphs and fit
// before the row's last column, and returns how many: none of them wraps or
// scrolls, so they go in one pass without StoreChar's tests. A run that
// changes any cell marks its whole extent.
inline std::size_t StoreGlyphRun(ScreenState& s, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(kLastColumn - s.column);
  const std::string_view fits = text.substr(0, std::min(text.size(), room));
  Cell* const cells = &s.At(s.row, s.column);
  bool changed = false;
  std::size_t count = 0;
#if defined(__SSE2__)
  static_assert(sizeof(Cell) == 2, "a cell is its code and its attribute");
  BlockStore blocks(cells, fits.data(), s.attribute);
  count = blocks.Store(fits.size());
  changed = blocks.Changed();
#else
  count = StoreEights(cells, fits, s.attribute, changed);
#endif
  for (; count < fits.size(); ++count) {
    const auto code = static_cast<uint8_t>(fits[count]);
    if (IsControlCode(code)) break;
    const Cell cell{code, s.attribute};
    changed |= cells[count] != cell;
    cells[count] = cell;
  }
  if (changed) s.changes.Mark(s.row, s.column, s.column + static_cast<int>(count) - 1);
  s.column += static_cast<int>(count);
  return count;
}

// Carries out a control code; false for every code that is shown as a glyph.
bool ControlCode(ScreenState& s, uint8_t code, bool more_follows, int& bells) {
  switch (code) {
    case 7:  // bell; the cursor stays
      ++bells;
      return true;
    case 9:  // tab
      Tab(s, more_follows);
      return true;
    case 10:  // line feed
    case 13:  // carriage return: also a new line
      LineFeed(s);
      return true;
    case 11:  // home
      s.row = 1;
      s.column = 1;
      return true;
    case 12:  // form feed: clear the screen
      Clear(s);
      return true;
    case 28:  // right, wrapping down except at the bottom rows
      CursorRight(s);
      return true;
    case 29:  // left, wrapping up except at the top left
      CursorLeft(s);
      return true;
    case 30:  // up
      if (s.row > 1) --s.row;
      return true;
    case 31:  // down, not from rows 24 and 25
      if (s.row < kLastScrollRow) ++s.row;
      return true;
    default:
      return false;
  }
}

// The characters of text from i on, after the glyph run that began it:
// runs of glyphs within the row, each followed by one character the careful
// way (a control code, or a glyph in the last column, where wraps and
// scrolls are). Returns the bells. Kept out of line, so that WriteStraight's
// common case, a text that is one glyph run, saves fewer registers.
[[gnu::noinline]] int WriteRest(ScreenState& s, std::string_view text, std::size_t i) {
  int bells = 0;
  while (i < text.size()) {
    const auto code = static_cast<uint8_t>(text[i]);
    const bool more_follows = i + 1 < text.size();
    if (!ControlCode(s, code, more_follows, bells)) StoreChar(s, code, more_follows);
    ++i;
    i += StoreGlyphRun(s, text.substr(i));
  }
  return bells;
}

// Fills the cells of rows from_row..to_row from source (the same number of
// cells), marking each row that changes.
void CopyRows(ScreenState& s, int from_row, int to_row, const Cell* source) {
  for (int row = from_row; row <= to_row; ++row, source += kLastColumn) {
    Cell* const cells = &s.At(row, 1);
    if (std::equal(source, source + kLastColumn, cells)) continue;
    std::copy(source, source + kLastColumn, cells);
    s.changes.Mark(row, 1, kLastColumn);
  }
}

// Blanks rows from_row..to_row in the current attribute, marking each row
// that changes.
void BlankRows(ScreenState& s, int from_row, int to_row) {
  const Cell blank{kBlank, s.attribute};
  for (int row = from_row; row <= to_row; ++row) {
    Cell* const cells = &s.At(row, 1);
    if (std::all_of(cells, cells + kLastColumn, [blank](Cell c) { return c == blank; })) continue;
    std::fill(cells, cells + kLastColumn, blank);
    s.changes.Mark(row, 1, kLastColumn);
  }
}

}  // namespace

void Scroll(ScreenState& s) {
  CopyRows(s, 1, kLastScrollRow - 1, &s.At(2, 1));
  BlankRows(s, kLastScrollRow, kLastScrollRow);
  s.row = kLastScrollRow;
  s.column = 1;
}

void NewLine(ScreenState& s) {
  if (s.Pending()) Scroll(s);
  LineFeed(s);
}

void Clear(ScreenState& s) {
  BlankRows(s, 1, ScreenState::kRows);
  s.row = 1;
  s.column = 1;
}

int WriteStraight(ScreenState& s, std::string_view text) {
  if (s.Pending()) Scroll(s);
  const std::size_t run = StoreGlyphRun(s, text);
  return run == text.size() ? 0 : WriteRest(s, text, run);
}

}  // namespace sweatly::screen
