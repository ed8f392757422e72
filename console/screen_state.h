// The 80x25 text screen as the program sees it: cells, colour, cursors, and
// the marks of the cells changed since the screen was last shown.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace sweatly {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One screen cell: a code page 437 character code and its attribute byte
// (bit 7 blink, bits 6-4 background, bits 3-0 foreground).
struct Cell {
  uint8_t code = 32;
  uint8_t attribute = 7;  // light gray on black
  // As one 16-bit word: cells are compared throughout writing and drawing.
#if defined(__cpp_lib_bit_cast)
  friend bool operator==(Cell a, Cell b) {
    return std::bit_cast<uint16_t>(a) == std::bit_cast<uint16_t>(b);
  }
#else  // a C++ library without std::bit_cast (the web page's)
  friend bool operator==(Cell a, Cell b) {
    return a.code == b.code && a.attribute == b.attribute;
  }
#endif
};
static_assert(sizeof(Cell) == 2, "a cell is its code and its attribute");

// The columns first..last (1-80) of one row that may hold changed cells;
// first is 0 when none do.
struct ChangedSpan {
  uint8_t first = 0;
  uint8_t last = 0;

  bool Any() const { return first != 0; }
  void Add(int from, int to) {
    first = static_cast<uint8_t>(Any() ? std::min<int>(first, from) : from);
    last = static_cast<uint8_t>(std::max<int>(last, to));
  }
};

// Which rows changed, and where in them. A screen starts with every cell
// marked: whoever shows it first has nothing to compare it with.
struct ScreenChanges {
  std::array<ChangedSpan, kScreenRows> rows;
  uint32_t marked = 0;  // bit r - 1 for each row r with a span

  ScreenChanges() { MarkAll(); }
  // Row is 1-based; the columns are 1-80, from <= to.
  void Mark(int row, int from, int to) {
    rows[row - 1].Add(from, to);
    marked |= uint32_t{1} << (row - 1);
  }
  void MarkRows(int from_row, int to_row) {
    for (int row = from_row; row <= to_row; ++row) Mark(row, 1, kScreenColumns);
  }
  void MarkAll() { MarkRows(1, kScreenRows); }
  void Clear() {
    for (uint32_t left = marked; left != 0; left &= left - 1) rows[std::countr_zero(left)] = {};
    marked = 0;
  }
  const ChangedSpan& Row(int row) const { return rows[row - 1]; }
  // The first marked row after row (0 for the first of all), or 0 when none.
  int NextMarkedRow(int row) const {
    const uint32_t after = row >= kScreenRows ? 0 : marked >> row << row;
    return after == 0 ? 0 : std::countr_zero(after) + 1;
  }
};

struct ScreenState {
  static constexpr int kRows = kScreenRows;
  static constexpr int kColumns = kScreenColumns;
  // Column value of the output cursor while a scroll is pending on row 24.
  static constexpr int kPendingColumn = 0;

  std::array<Cell, kRows * kColumns> cells{};
  uint8_t attribute = 7;  // light gray on black; used by every write, blanking and scroll
  int row = 1;            // output cursor row, 1-25
  int column = 1;         // output cursor column, 1-80, or kPendingColumn
  bool cursor_visible = false;
  int display_row = 1;     // where the display's cursor stands, 1-25
  int display_column = 1;  // 1-80
  uint8_t border = 0;      // overscan colour; a terminal has none to show
  // Where the display's cursor rests while it is hidden: the first cell of
  // the item a list highlights, where screen readers look for the selection;
  // row 0 when nothing is being chosen.
  int selection_row = 0;
  int selection_column = 0;
  // The cells changed since the display was last given the screen. Writes
  // through At() or cells do not mark them: the console's writer does.
  ScreenChanges changes;

  // Row and column are 1-based and must lie on the screen.
  Cell& At(int r, int c) { return cells[(r - 1) * kColumns + (c - 1)]; }
  const Cell& At(int r, int c) const { return cells[(r - 1) * kColumns + (c - 1)]; }
  bool Pending() const { return column == kPendingColumn; }

  // Brings a host's copy of the screen up to one presented to it: the
  // marked cells and every other field, the marks included, so that the
  // copy costs what changed.
  void TakeChanges(const ScreenState& presented) {
    for (uint32_t left = presented.changes.marked; left != 0; left &= left - 1) {
      const int r = std::countr_zero(left) + 1;
      const ChangedSpan span = presented.changes.Row(r);
      std::copy(&presented.At(r, span.first), &presented.At(r, span.last) + 1, &At(r, span.first));
    }
    attribute = presented.attribute;
    row = presented.row;
    column = presented.column;
    cursor_visible = presented.cursor_visible;
    display_row = presented.display_row;
    display_column = presented.display_column;
    border = presented.border;
    selection_row = presented.selection_row;
    selection_column = presented.selection_column;
    changes = presented.changes;
  }
};

}  // namespace sweatly
