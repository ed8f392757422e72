#include "host/terminal/render/cursor_moves.h"

#include <charconv>

#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using namespace sequence;

// CUP with its parameters left out where they are 1.
size_t AbsoluteMoveSize(int row, int column) {
  return kCsi.size() + (row != 1 ? DecimalDigits(row) : 0) +
         (column != 1 ? 1 + DecimalDigits(column) : 0) + 1;
}

ShortSequence AbsoluteMove(int row, int column) {
  ShortSequence sequence;
  sequence.Append(kCsi);
  if (row != 1) sequence.AppendNumber(row);
  if (column != 1) {
    sequence.Append(';');
    sequence.AppendNumber(column);
  }
  sequence.Append(kCursorPosition);
  return sequence;
}

// Single steps beat a counted move up to this many.
constexpr int kMostSteps = 3;

// One move along a row or a column, chosen by its size before it is built:
// count single-byte steps, a reverse index, or CSI count final.
struct Move {
  enum Kind : uint8_t { kNone, kSteps, kReverseIndexStep, kCounted };
  Kind kind = kNone;
  char byte = 0;  // the step, or the final of the counted move
  int count = 0;
  size_t size = 0;

  void AppendTo(ShortSequence& sequence) const {
    switch (kind) {
      case kNone:
        return;
      case kSteps:
        for (int i = 0; i < count; ++i) sequence.Append(byte);
        return;
      case kReverseIndexStep:
        sequence.Append(kReverseIndex);
        return;
      case kCounted:
        sequence.Append(kCsi);
        if (count != 1) sequence.AppendNumber(count);
        sequence.Append(byte);
        return;
    }
  }
};

Move Steps(char step, int count) {
  return Move{Move::kSteps, step, count, size_t(count)};
}

// The shorter of the absolute and the relative counted move; the absolute
// one on a tie.
Move Shorter(int absolute, char absolute_final, int relative, char relative_final) {
  const size_t absolute_size = CsiWithCountSize(absolute);
  const size_t relative_size = CsiWithCountSize(relative);
  if (relative_size < absolute_size) {
    return Move{Move::kCounted, relative_final, relative, relative_size};
  }
  return Move{Move::kCounted, absolute_final, absolute, absolute_size};
}

// The shortest move along one row (none when the columns are equal).
Move HorizontalMove(int from_column, int to_column) {
  if (from_column == to_column) return {};
  if (to_column == 1) return Steps(kReturn, 1);
  if (to_column < from_column && from_column - to_column <= kMostSteps) {
    return Steps(kBackspace, from_column - to_column);
  }
  return to_column > from_column
             ? Shorter(to_column, kColumnAbsolute, to_column - from_column, kCursorRight)
             : Shorter(to_column, kColumnAbsolute, from_column - to_column, kCursorLeft);
}

// The shortest move along one column (none when the rows are equal). Line
// feeds and reverse indexes move within the screen and never scroll it
// here: the target row lies between the cursor and the screen's edge.
Move VerticalMove(int from_row, int to_row) {
  if (from_row == to_row) return {};
  if (to_row > from_row && to_row - from_row <= kMostSteps) {
    return Steps(kLineFeed, to_row - from_row);
  }
  if (to_row == from_row - 1) return Move{Move::kReverseIndexStep, 0, 1, kReverseIndex.size()};
  return to_row > from_row ? Shorter(to_row, kRowAbsolute, to_row - from_row, kCursorDown)
                           : Shorter(to_row, kRowAbsolute, from_row - to_row, kCursorUp);
}

}  // namespace

void ShortSequence::AppendLongNumber(int number) {
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  Append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

ShortSequence CsiWithCount(int n, char final) {
  ShortSequence sequence;
  sequence.Append(kCsi);
  if (n != 1) sequence.AppendNumber(n);
  sequence.Append(final);
  return sequence;
}

ShortSequence ShortestVerticalMove(int from_row, int to_row) {
  ShortSequence sequence;
  VerticalMove(from_row, to_row).AppendTo(sequence);
  return sequence;
}

ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column) {
  if (from_row <= 0 || from_column <= 0) return AbsoluteMove(to_row, to_column);
  const Move vertical = VerticalMove(from_row, to_row);
  const Move horizontal = HorizontalMove(from_column, to_column);
  if (vertical.size + horizontal.size >= AbsoluteMoveSize(to_row, to_column)) {
    return AbsoluteMove(to_row, to_column);
  }
  ShortSequence sequence;
  vertical.AppendTo(sequence);
  horizontal.AppendTo(sequence);
  return sequence;
}

std::string CursorMove(int from_row, int from_column, int to_row, int to_column) {
  return std::string(ShortestCursorMove(from_row, from_column, to_row, to_column).View());
}

}  // namespace sweatly
