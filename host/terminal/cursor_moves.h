// The shortest escape sequences that move a terminal's cursor.
#pragma once

#include <string>

namespace sweatly {

// The shortest sequence that moves the cursor from one cell to another
// (1-based rows and columns). A from_row or from_column of 0 means the
// position is unknown: then only an absolute move will do.
std::string CursorMove(int from_row, int from_column, int to_row, int to_column);

// The shortest sequence that moves the cursor from one row to another and
// leaves its column alone (empty when the rows are equal).
std::string VerticalMove(int from_row, int to_row);

}  // namespace sweatly
