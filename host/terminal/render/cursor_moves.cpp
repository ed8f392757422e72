/*
 * Spells out cursor moves in fixed-size buffers: CursorMovePlan picks the move by size, then
 * AppendTo writes its bytes.
 */
#include "host/terminal/render/cursor_moves.h"

namespace sweatly {

void ShortSequence::AppendNumber(int number) {
  AppendDecimal(number, *this);
}

ShortSequence CsiWithCount(int n, char final) {
  ShortSequence sequence;
  sequence.Append(sequence::kCsi);
  // Terminals read a missing count as 1, so 1 with final A gives ESC [ A, and 12 gives ESC [ 12 A.
  if (n != 1) sequence.AppendNumber(n);
  sequence.Append(final);
  return sequence;
}

ShortSequence ShortestVerticalMove(int from_row, int to_row) {
  ShortSequence sequence;
  CursorMovePlan::Vertical(from_row, to_row).AppendTo(sequence);
  return sequence;
}

ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column) {
  ShortSequence sequence;
  CursorMovePlan::Shortest(from_row, from_column, to_row, to_column).AppendTo(sequence);
  return sequence;
}

std::string CursorMove(int from_row, int from_column, int to_row, int to_column) {
  // The string copies the bytes before the temporary sequence behind the view is destroyed.
  return std::string(ShortestCursorMove(from_row, from_column, to_row, to_column).View());
}

}  // namespace sweatly
