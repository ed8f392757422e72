// The shortest escape sequences that move a terminal's cursor.
#pragma once

#include <string>

#include "host/terminal/render/stack_bytes.h"
#include "host/terminal/sequences.h"

namespace sweatly {

// A control sequence of a few bytes: room for any move between two cells
// given as ints (at most 28 bytes).
class ShortSequence : public StackBytes<32> {
 public:
  // Rows and columns have one or two digits, written here; others through
  // the library.
  void AppendNumber(int number) {
    if (number < 0 || number >= 100) return AppendLongNumber(number);
    if (number >= 10) Append(char('0' + number / 10));
    Append(char('0' + number % 10));
  }

 private:
  void AppendLongNumber(int number);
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

// The shortest sequence that moves the cursor from one cell to another
// (1-based rows and columns). A from_row or from_column of 0 means the
// position is unknown: then only an absolute move will do.
ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column);

// The shortest sequence that moves the cursor from one row to another and
// leaves its column alone (empty when the rows are equal).
ShortSequence ShortestVerticalMove(int from_row, int to_row);

// ShortestCursorMove as a string.
std::string CursorMove(int from_row, int from_column, int to_row, int to_column);

}  // namespace sweatly
