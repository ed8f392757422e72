// The shortest escape sequences that move a terminal's cursor.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "host/terminal/render/stack_bytes.h"
#include "host/terminal/sequences.h"

namespace sweatly {

// A control sequence of a few bytes: room for any move between two cells
// given as ints (at most 28 bytes).
class ShortSequence : public StackBytes<32> {
 public:
  void AppendNumber(int number);
};

// CSI n final, with an n of 1 left out: the form of every counted move,
// erase and repeat.
ShortSequence CsiWithCount(int n, char final);
// The decimal digits of n >= 0: rows and columns have one to three, and
// comparing is cheaper than dividing.
inline size_t DecimalDigits(int n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  size_t digits = 4;
  for (n /= 10000; n > 0; n /= 10) ++digits;
  return digits;
}
// Its size, without building it: CSI, the digits of an n other than 1
// (n >= 1), the final. Inline: every erase and move is weighed with it.
inline size_t CsiWithCountSize(int n) {
  return sequence::kCsi.size() + (n != 1 && n > 0 ? DecimalDigits(n) : 0) + 1;
}

// Appends the decimal digits of n to out (anything with push_back(char) and
// append(std::string_view)); rows and columns have one or two.
template <typename Bytes>
void AppendDecimal(int n, Bytes& out) {
  if (n >= 0 && n < 100) {
    if (n >= 10) out.push_back(char('0' + n / 10));
    out.push_back(char('0' + n % 10));
    return;
  }
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  out.append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

// A cursor move chosen by its size before any byte of it is written: one
// absolute move (CUP), or a move along the column and then one along the
// row, each single-byte steps, a reverse index or CSI count final.
class CursorMovePlan {
 public:
  // The shortest from one cell to another (1-based rows and columns); a
  // from_row or from_column of 0 means the position is unknown: then only
  // an absolute move will do.
  static CursorMovePlan Shortest(int from_row, int from_column, int to_row, int to_column) {
    CursorMovePlan plan;
    if (from_row > 0 && from_column > 0) {
      plan.vertical_ = VerticalMove(from_row, to_row);
      plan.horizontal_ = HorizontalMove(from_column, to_column);
      plan.size_ = plan.vertical_.size + plan.horizontal_.size;
    }
    if (from_row <= 0 || from_column <= 0 || AbsoluteServes(plan.size_, to_row, to_column)) {
      plan = CursorMovePlan{};
      plan.row_ = to_row;
      plan.column_ = to_column;
      plan.size_ = AbsoluteMoveSize(to_row, to_column);
    }
    return plan;
  }
  // True when the absolute move to a cell is no longer than a relative one
  // of relative bytes: then it is the one chosen.
  static bool AbsoluteServes(size_t relative, int to_row, int to_column) {
    return AbsoluteServes(relative, AbsoluteMoveSize(to_row, to_column));
  }
  // The same, the absolute move's size known.
  static bool AbsoluteServes(size_t relative, size_t absolute) { return relative >= absolute; }
  // The shortest from one row to another leaving the column alone (none
  // when the rows are equal).
  static CursorMovePlan Vertical(int from_row, int to_row) {
    CursorMovePlan plan;
    plan.vertical_ = VerticalMove(from_row, to_row);
    plan.size_ = plan.vertical_.size;
    return plan;
  }

  // The shortest from one column to another leaving the row alone (none
  // when the columns are equal).
  static CursorMovePlan Horizontal(int from_column, int to_column) {
    CursorMovePlan plan;
    plan.horizontal_ = HorizontalMove(from_column, to_column);
    plan.size_ = plan.horizontal_.size;
    return plan;
  }

  size_t size() const { return size_; }

  template <typename Bytes>
  void AppendTo(Bytes& out) const {
    if (row_ == 0) {
      vertical_.AppendTo(out);
      horizontal_.AppendTo(out);
      return;
    }
    out.append(sequence::kCsi);
    if (row_ != 1) AppendDecimal(row_, out);
    if (column_ != 1) {
      out.push_back(';');
      AppendDecimal(column_, out);
    }
    out.push_back(sequence::kCursorPosition);
  }

 private:
  // Single steps beat a counted move up to this many.
  static constexpr int kMostSteps = 3;

  // One move along a row or a column.
  struct Move {
    enum Kind : uint8_t { kNone, kSteps, kReverseIndexStep, kCounted };
    Kind kind = kNone;
    char byte = 0;  // the step, or the final of the counted move
    int count = 0;
    size_t size = 0;

    template <typename Bytes>
    void AppendTo(Bytes& out) const {
      switch (kind) {
        case kNone:
          return;
        case kSteps:
          for (int i = 0; i < count; ++i) out.push_back(byte);
          return;
        case kReverseIndexStep:
          out.append(sequence::kReverseIndex);
          return;
        case kCounted:
          out.append(sequence::kCsi);
          if (count != 1) AppendDecimal(count, out);
          out.push_back(byte);
          return;
      }
    }
  };

  // CUP with its parameters left out where they are 1.
  static size_t AbsoluteMoveSize(int row, int column) {
    return sequence::kCsi.size() + (row != 1 ? DecimalDigits(row) : 0) +
           (column != 1 ? 1 + DecimalDigits(column) : 0) + 1;
  }
  static Move Steps(char step, int count) { return Move{Move::kSteps, step, count, size_t(count)}; }
  // The shorter of the absolute and the relative counted move; the absolute
  // one on a tie.
  static Move Shorter(int absolute, char absolute_final, int relative, char relative_final) {
    const size_t absolute_size = CsiWithCountSize(absolute);
    const size_t relative_size = CsiWithCountSize(relative);
    if (relative_size < absolute_size) {
      return Move{Move::kCounted, relative_final, relative, relative_size};
    }
    return Move{Move::kCounted, absolute_final, absolute, absolute_size};
  }
  // The shortest move along one row (none when the columns are equal).
  static Move HorizontalMove(int from_column, int to_column) {
    using namespace sequence;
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
  static Move VerticalMove(int from_row, int to_row) {
    using namespace sequence;
    if (from_row == to_row) return {};
    if (to_row > from_row && to_row - from_row <= kMostSteps) {
      return Steps(kLineFeed, to_row - from_row);
    }
    if (to_row == from_row - 1) return Move{Move::kReverseIndexStep, 0, 1, kReverseIndex.size()};
    return to_row > from_row ? Shorter(to_row, kRowAbsolute, to_row - from_row, kCursorDown)
                             : Shorter(to_row, kRowAbsolute, from_row - to_row, kCursorUp);
  }

  Move vertical_;
  Move horizontal_;
  int row_ = 0;  // of the absolute move; 0: the two moves instead
  int column_ = 0;
  size_t size_ = 0;
};

// The shortest sequence that moves the cursor from one cell to another, as
// CursorMovePlan::Shortest chooses it.
ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column);

// The shortest sequence that moves the cursor from one row to another and
// leaves its column alone (empty when the rows are equal).
ShortSequence ShortestVerticalMove(int from_row, int to_row);

// ShortestCursorMove as a string.
std::string CursorMove(int from_row, int from_column, int to_row, int to_column);

}  // namespace sweatly
