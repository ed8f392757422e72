#include "host/terminal/render/cursor_moves.h"

#include <charconv>

#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using namespace sequence;

// The decimal digits of n >= 0: rows and columns have one to three, and
// comparing is cheaper than dividing.
size_t Digits(int n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  size_t digits = 4;
  for (n /= 10000; n > 0; n /= 10) ++digits;
  return digits;
}

// CUP with its parameters left out where they are 1.
size_t AbsoluteMoveSize(int row, int column) {
  return kCsi.size() + (row != 1 ? Digits(row) : 0) + (column != 1 ? 1 + Digits(column) : 0) + 1;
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
// a step repeated count times (a single-character step, or the escape
// sequence escape), or CSI count final.
struct Move {
  size_t size = 0;  // 0: no move
  char step = 0;
  std::string_view escape;
  int count = 0;
  char final = 0;

  void AppendTo(ShortSequence& sequence) const {
    if (size == 0) return;
    if (final != 0) {
      sequence.Append(kCsi);
      if (count != 1) sequence.AppendNumber(count);
      sequence.Append(final);
      return;
    }
    for (int i = 0; i < count; ++i) {
      if (escape.empty()) {
        sequence.Append(step);
      } else {
        sequence.Append(escape);
      }
    }
  }
};

Move Steps(char step, int count) {
  return Move{.size = size_t(count), .step = step, .escape = {}, .count = count, .final = 0};
}

Move Counted(int count, char final) {
  return Move{
      .size = CsiWithCountSize(count), .step = 0, .escape = {}, .count = count, .final = final};
}

// The shorter of the absolute and the relative counted move; the absolute
// one on a tie.
Move Shorter(Move absolute, Move relative) {
  return relative.size < absolute.size ? relative : absolute;
}

// The shortest move along one row (none when the columns are equal).
Move HorizontalMove(int from_column, int to_column) {
  if (from_column == to_column) return {};
  if (to_column == 1) return Steps(kReturn, 1);
  if (to_column < from_column && from_column - to_column <= kMostSteps) {
    return Steps(kBackspace, from_column - to_column);
  }
  return Shorter(Counted(to_column, kColumnAbsolute),
                 to_column > from_column ? Counted(to_column - from_column, kCursorRight)
                                         : Counted(from_column - to_column, kCursorLeft));
}

// The shortest move along one column (none when the rows are equal). Line
// feeds and reverse indexes move within the screen and never scroll it
// here: the target row lies between the cursor and the screen's edge.
Move VerticalMove(int from_row, int to_row) {
  if (from_row == to_row) return {};
  if (to_row > from_row && to_row - from_row <= kMostSteps) {
    return Steps(kLineFeed, to_row - from_row);
  }
  if (to_row == from_row - 1) {
    return Move{
        .size = kReverseIndex.size(), .step = 0, .escape = kReverseIndex, .count = 1, .final = 0};
  }
  return Shorter(Counted(to_row, kRowAbsolute), to_row > from_row
                                                    ? Counted(to_row - from_row, kCursorDown)
                                                    : Counted(from_row - to_row, kCursorUp));
}

}  // namespace

void ShortSequence::AppendNumber(int number) {
  // Rows and columns: one or two digits, written without a library call.
  if (number >= 0 && number < 100) {
    if (number >= 10) Append(char('0' + number / 10));
    Append(char('0' + number % 10));
    return;
  }
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  Append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

size_t CsiWithCountSize(int n) {
  return kCsi.size() + (n != 1 && n > 0 ? Digits(n) : 0) + 1;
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
