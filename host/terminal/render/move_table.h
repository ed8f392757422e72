// The relative cursor moves between the screen's cells, worked out once
// from CursorMovePlan: the renderer moves between most runs it writes, and
// reading a move's bytes is cheaper than weighing its forms each time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/ports.h"

namespace sweatly {

class MoveTable {
 public:
  // One move along a column or a row, as CursorMovePlan writes it.
  struct Move {
    uint8_t size = 0;
    std::array<char, 7> bytes{};  // the longest is CSI, three digits, the final
  };

  MoveTable();

  // True when the table holds the moves between these cells: the cursor
  // stands on the screen or just past its last column (after writing it on
  // a wider terminal), and the target is a cell of the screen.
  static bool Covers(int from_row, int from_column, int to_row, int to_column) {
    return from_row >= 1 && from_row <= kRows && from_column >= 1 && from_column <= kColumns + 1 &&
           to_row >= 1 && to_row <= kRows && to_column >= 1 && to_column <= kColumns;
  }
  // CursorMovePlan::Vertical and ::Horizontal, for cells the table covers.
  const Move& Vertical(int from_row, int to_row) const {
    return vertical_[size_t(from_row - 1) * kRows + size_t(to_row - 1)];
  }
  const Move& Horizontal(int from_column, int to_column) const {
    return horizontal_[size_t(from_column - 1) * kColumns + size_t(to_column - 1)];
  }
  // The size of the absolute move to a cell of the screen.
  size_t AbsoluteSize(int row, int column) const {
    return absolute_size_[size_t(row - 1) * kColumns + size_t(column - 1)];
  }

 private:
  static constexpr int kRows = ScreenState::kRows;
  static constexpr int kColumns = ScreenState::kColumns;

  std::array<Move, kRows * kRows> vertical_{};
  std::array<Move, (kColumns + 1) * kColumns> horizontal_{};
  std::array<uint8_t, kRows * kColumns> absolute_size_{};
};

}  // namespace sweatly
