// Encoding a window's record into the screen-save buffer and decoding the
// last one.
#include "windows/window_stack.h"

#include "console/values.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// The high byte of a geometry word, rounded toward minus infinity.
int16_t HighPart(int16_t word) {
  // Plain integer division would truncate toward zero: for -250 it gives 0, while the floor gives
  // -1, which leaves LowPart a size of 6 instead of -250.
  return static_cast<int16_t>(Floor(word / 256.0));
}

int16_t LowPart(int16_t word, int16_t high) {
  // With the floored high part this lies in 0 to 255, so only sizes in that range survive packing;
  // 5 * 256 + 80 = 1360 splits back into 5 and 80.
  return static_cast<int16_t>(word - high * 256);
}

}  // namespace

int16_t WindowGeometry::Bottom() const {
  // Top 5 and height 3 give 7; the sum is range-checked before the 1 comes off.
  return Sub16(Add16(top, height, kWindowBottomSum), 1, kWindowBottom);
}

int16_t WindowGeometry::Right() const {
  return Sub16(Add16(left, width, kWindowRightSum), 1, kWindowRight);
}

void WindowStack::Push(const WindowGeometry& window, const CellReader& read_cell) {
  const int16_t bottom = window.Bottom();
  const int16_t right = window.Right();
  int16_t index = screen_save_top;
  // The int counters can step past a last row or column of 32767, and a zero height or width saves
  // no cells.
  for (int row = window.top; row <= bottom; ++row) {
    for (int column = window.left; column <= right; ++column) {
      index = Add16(index, 1, kSaveNextCell);
      screen_save.At(index, kSaveCell) =
          read_cell(static_cast<int16_t>(row), static_cast<int16_t>(column));
    }
  }
  const int16_t column_word =
      Add16(Mul16(window.left, 256, kSaveColumnWordShift), window.width, kSaveColumnWordSum);
  const int16_t row_word =
      Add16(Mul16(window.top, 256, kSaveRowWordShift), window.height, kSaveRowWordSum);
  // On an empty stack a 3 by 10 window fills entries 1 to 30, then puts its column word in 31 and
  // row word in 32.
  index = Add16(index, 1, kSaveNextColumnWord);
  screen_save.At(index, kSaveColumnWord) = column_word;
  index = Add16(index, 1, kSaveNextRowWord);
  screen_save.At(index, kSaveRowWord) = row_word;
  // Moved only now, so a stop at an earlier step leaves Last reading the previous record.
  screen_save_top = index;
}

WindowGeometry WindowStack::Last() const {
  const int16_t row_word = screen_save.At(screen_save_top, kReadRowWord);
  const int16_t column_word =
      screen_save.At(Sub16(screen_save_top, 1, kReadColumnWordIndex), kReadColumnWord);
  WindowGeometry window;
  window.top = HighPart(row_word);
  window.height = LowPart(row_word, window.top);
  window.left = HighPart(column_word);
  window.width = LowPart(column_word, window.left);
  return window;
}

}  // namespace sweatly
