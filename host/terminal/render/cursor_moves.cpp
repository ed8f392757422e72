#include "host/terminal/render/cursor_moves.h"

#include <charconv>

#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using namespace sequence;

void KeepShorter(ShortSequence& best, const ShortSequence& candidate) {
  if (candidate.size() < best.size()) best = candidate;
}

// CUP with its parameters left out where they are 1.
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

// A step sequence n times (n is small).
ShortSequence Repeated(std::string_view step, int n) {
  ShortSequence steps;
  for (int i = 0; i < n; ++i) steps.Append(step);
  return steps;
}

// The shortest move along one row (empty when the columns are equal).
ShortSequence HorizontalMove(int from_column, int to_column) {
  ShortSequence best;
  if (from_column == to_column) return best;
  if (to_column == 1) {
    best.Append(kReturn);
  } else if (to_column < from_column && from_column - to_column <= kMostSteps) {
    best = Repeated(std::string_view(&kBackspace, 1), from_column - to_column);
  } else {
    best = CsiWithCount(to_column, kColumnAbsolute);
    if (to_column > from_column) {
      KeepShorter(best, CsiWithCount(to_column - from_column, kCursorRight));
    } else {
      KeepShorter(best, CsiWithCount(from_column - to_column, kCursorLeft));
    }
  }
  return best;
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
  size_t digits = 0;
  if (n != 1) {
    for (; n > 0; n /= 10) ++digits;
  }
  return kCsi.size() + digits + 1;
}

ShortSequence CsiWithCount(int n, char final) {
  ShortSequence sequence;
  sequence.Append(kCsi);
  if (n != 1) sequence.AppendNumber(n);
  sequence.Append(final);
  return sequence;
}

ShortSequence ShortestVerticalMove(int from_row, int to_row) {
  if (from_row == to_row) return {};
  // Line feeds and reverse indexes move within the screen and never scroll
  // it here: the target row lies between the cursor and the screen's edge.
  if (to_row > from_row && to_row - from_row <= kMostSteps) {
    return Repeated(std::string_view(&kLineFeed, 1), to_row - from_row);
  }
  if (to_row == from_row - 1) return Repeated(kReverseIndex, 1);
  ShortSequence best = CsiWithCount(to_row, kRowAbsolute);
  if (to_row > from_row) {
    KeepShorter(best, CsiWithCount(to_row - from_row, kCursorDown));
  } else {
    KeepShorter(best, CsiWithCount(from_row - to_row, kCursorUp));
  }
  return best;
}

ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column) {
  ShortSequence best = AbsoluteMove(to_row, to_column);
  if (from_row <= 0 || from_column <= 0) return best;
  ShortSequence relative = ShortestVerticalMove(from_row, to_row);
  relative.Append(HorizontalMove(from_column, to_column).View());
  KeepShorter(best, relative);
  return best;
}

std::string CursorMove(int from_row, int from_column, int to_row, int to_column) {
  return std::string(ShortestCursorMove(from_row, from_column, to_row, to_column).View());
}

}  // namespace sweatly
