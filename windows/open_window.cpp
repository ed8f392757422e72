// Saving the screen under a window, recording its geometry and drawing it.
#include "windows/open_window.h"

#include <array>

#include "console/draw_box.h"
#include "console/values.h"

namespace sweatly {
namespace {

// Each style's seven pieces, as code page 437 codes; none is highlighted.
constexpr std::array<BoxPieces, 3> kFramePieces{{
    {{32}, {32}, {32}, {32}, {32}, {32}, {32}},        // blank border: a solid block
    {{218}, {196}, {191}, {179}, {32}, {192}, {217}},  // single line: ┌ ─ ┐ │, blank, └ ┘
    {{201}, {205}, {187}, {186}, {32}, {200}, {188}},  // double line: ╔ ═ ╗ ║, blank, ╚ ╝
}};

const BoxPieces& PiecesOf(int16_t style) {
  if (style < 0 || style >= static_cast<int16_t>(kFramePieces.size())) return kFramePieces[0];
  return kFramePieces[style];
}

// Appends the cell words of rows top..bottom, columns left..right after
// index, which ends on the last entry written. An entry past the buffer
// stops the program before index is handed back.
void SaveCells(Console& console, int top, int left, int bottom, int right, ScreenSave& screen_save,
               int16_t& index) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      index = Add16(index, 1);
      int16_t cell = 0;
      ReadScreenCell(console, static_cast<int16_t>(row), static_cast<int16_t>(column), cell);
      screen_save.At(index) = cell;
    }
  }
}

}  // namespace

void ReadScreenCell(Console& console, int16_t row, int16_t column, int16_t& cell) {
  cell = console.ReadCell(row, column);
}

void OpenWindow(Console& console, int16_t top, int16_t left, int16_t height, int16_t width,
                int16_t foreground, int16_t background, int16_t style, WindowStack& windows) {
  const int16_t bottom = Sub16(Add16(top, height), 1);
  const int16_t right = Sub16(Add16(left, width), 1);

  ScreenSave& screen_save = windows.screen_save;
  int16_t index = windows.screen_save_top;
  SaveCells(console, top, left, bottom, right, screen_save, index);
  // Top and left above 127 do not fit the geometry words: error 6 here,
  // before anything is drawn.
  const int16_t column_word = Add16(Mul16(left, 256), width);
  const int16_t row_word = Add16(Mul16(top, 256), height);
  index = Add16(index, 1);
  screen_save.At(index) = column_word;
  index = Add16(index, 1);
  screen_save.At(index) = row_word;
  windows.screen_save_top = index;

  DrawBox(console, PiecesOf(style), BoxArea{top, left, bottom, right},
          BoxColors{foreground, background, foreground, background});
}

}  // namespace sweatly
