// A box drawn cell by cell through the console's operations: the one way
// both framed windows and pick lists draw their frames.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace sweatly {

// One piece of a box: a code page 437 code, written in the box's colours or
// in its highlight colours.
struct BoxPiece {
  uint8_t code = 32;
  bool highlight = false;
};

// The seven pieces a box is drawn from.
struct BoxPieces {
  BoxPiece top_left;
  BoxPiece horizontal;  // top and bottom edge
  BoxPiece top_right;
  BoxPiece vertical;  // left and right edge
  BoxPiece interior;
  BoxPiece bottom_left;
  BoxPiece bottom_right;
};

// Rows top..bottom and columns left..right, all drawn.
struct BoxArea {
  int top = 1;
  int left = 1;
  int bottom = 0;
  int right = 0;
};

struct BoxColors {
  int foreground = 0;
  int background = 0;
  int highlight_foreground = 0;
  int highlight_background = 0;
};

// Sets the box's colours, then for every cell, row by row: places the
// cursor on it, hides the cursor and writes the piece chosen by the first
// rule that holds (corners, then the left and right edge, then the top and
// bottom edge, then the interior), so a box of one row has no bottom pieces
// and one of one cell is a top-left corner. A highlighted piece is written
// in the highlight colours, which are then set back. Placing the cursor
// before every cell keeps a write into column 80 from wrapping or
// scrolling. Stops where the console stops: a colour out of range at its
// first use, a cell off the screen when its turn comes.
void DrawBox(Console& console, const BoxPieces& pieces, const BoxArea& area,
             const BoxColors& colors);

}  // namespace sweatly
