#include "console/screen_writer.h"

#include <algorithm>
#include <cstdint>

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

// Stores the characters at the start of text that show as glyphs and fit
// before the row's last column, and returns how many: none of them wraps or
// scrolls, so they go in one pass without StoreChar's tests. A run that
// changes any cell marks its whole extent.
std::size_t StoreGlyphRun(ScreenState& s, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(kLastColumn - s.column);
  const std::string_view fits = text.substr(0, std::min(text.size(), room));
  Cell* const cells = &s.At(s.row, s.column);
  bool changed = false;
  std::size_t count = 0;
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
// scrolls are). Returns the bells.
int WriteRest(ScreenState& s, std::string_view text, std::size_t i) {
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
