/*
 * Works out every move once, at construction, so that later lookups only index the arrays; the
 * index formulas here must match those of the accessors.
 */
#include "host/terminal/render/move_table.h"

#include <algorithm>

#include "host/terminal/render/cursor_moves.h"

namespace sweatly {
namespace {

MoveTable::Move MoveOf(const CursorMovePlan& plan) {
  ShortSequence bytes;
  plan.AppendTo(bytes);
  MoveTable::Move move;
  // Keeps the copy inside the seven-byte array: a longer sequence would be cut short.
  move.size = uint8_t(std::min(bytes.size(), move.bytes.size()));
  std::copy_n(bytes.View().begin(), move.size, move.bytes.begin());
  return move;
}

}  // namespace

MoveTable::MoveTable() {
  for (int from = 1; from <= kRows; ++from) {
    for (int to = 1; to <= kRows; ++to) {
      vertical_[size_t(from - 1) * kRows + size_t(to - 1)] =
          MoveOf(CursorMovePlan::Vertical(from, to));
    }
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // Starting from 0, 0, an unknown place, leaves only the absolute form to choose.
      absolute_size_[size_t(row - 1) * kColumns + size_t(column - 1)] =
          uint8_t(CursorMovePlan::Shortest(0, 0, row, column).size());
    }
  }
  // The extra start, kColumns + 1, fills the last kColumns entries.
  for (int from = 1; from <= kColumns + 1; ++from) {
    for (int to = 1; to <= kColumns; ++to) {
      horizontal_[size_t(from - 1) * kColumns + size_t(to - 1)] =
          MoveOf(CursorMovePlan::Horizontal(from, to));
    }
  }
}

}  // namespace sweatly
