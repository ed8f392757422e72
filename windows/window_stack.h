// The windows opened so far: the screen-save buffer that their records are
// stacked in, and the index of its last used entry. One value owns both so
// that they travel together, and it alone encodes and decodes a record.
//
// A window's record, from entry screen_save_top + 1 on: the cell word of
// every cell the window covers, row by row, then the column word
// left * 256 + width and the row word top * 256 + height, on which
// screen_save_top then stands.
#pragma once

#include <cstdint>
#include <functional>

#include "windows/screen_save.h"

namespace sweatly {

// Where a window lies and how large it is, its frame included.
struct WindowGeometry {
  int16_t top = 0;
  int16_t left = 0;
  int16_t height = 0;
  int16_t width = 0;

  // The last row and column; one that passes 32767 stops the program with
  // error 6.
  int16_t Bottom() const;
  int16_t Right() const;
};

// Gives the cell word of the screen cell at (row, column).
using CellReader = std::function<int16_t(int16_t row, int16_t column)>;

struct WindowStack {
  ScreenSave screen_save;
  int16_t screen_save_top = 0;  // last used entry of screen_save; 0 while it is empty

  // Appends the window's record, reading every covered cell before the
  // geometry words are written. An entry past the buffer stops the program
  // with error 9, a top or left above 127 with error 6 once the cells are
  // saved; either way screen_save_top keeps its old value.
  void Push(const WindowGeometry& window, const CellReader& read_cell);

  // The geometry of the window pushed last, from the row word at
  // screen_save_top and the column word before it (error 9 when fewer than
  // two entries are used). A word's high byte is rounded toward minus
  // infinity, so a negative word still gives its low byte as the size.
  WindowGeometry Last() const;
};

}  // namespace sweatly
