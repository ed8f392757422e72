// The 80x25 text screen as the program sees it: cells, colour, cursors.
#pragma once

#include <array>
#include <cstdint>

namespace sweatly {

// One screen cell: a code page 437 character code and its attribute byte
// (bit 7 blink, bits 6-4 background, bits 3-0 foreground).
struct Cell {
  uint8_t code = 32;
  uint8_t attribute = 7;  // light gray on black
  bool operator==(const Cell&) const = default;
};

struct ScreenState {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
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

  // Row and column are 1-based and must lie on the screen.
  Cell& At(int r, int c) { return cells[(r - 1) * kColumns + (c - 1)]; }
  const Cell& At(int r, int c) const { return cells[(r - 1) * kColumns + (c - 1)]; }
  bool Pending() const { return column == kPendingColumn; }
};

}  // namespace sweatly
