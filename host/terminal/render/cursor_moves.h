// The shortest escape sequences that move a terminal's cursor.
#pragma once

#include <string>

#include "host/terminal/render/stack_bytes.h"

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
// Its size, without building it: CSI, the digits of an n other than 1
// (n >= 1), the final.
size_t CsiWithCountSize(int n);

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
