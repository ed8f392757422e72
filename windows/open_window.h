// Framed windows: OpenWindow saves every cell a window will cover into the
// screen-save buffer, appends the window's geometry, then draws it.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "windows/window_stack.h"

namespace sweatly {

// Frame styles; any other value draws as kBlankBorder.
enum FrameStyle : int16_t {
  kBlankBorder = 0,
  kSingleLine = 1,
  kDoubleLine = 2,
};

// The cell word of a screen cell: attribute byte * 256 + character code,
// as a signed 16-bit value (a blinking cell reads negative). The cursor is
// left on that cell.
int16_t ReadScreenCell(Console& console, int16_t row, int16_t column);

// Pushes the window's record on the stack (the cells it covers, read with
// ReadScreenCell, then its geometry), sets the colours and draws the frame
// with a blank interior. The cursor ends hidden. A stop while saving leaves
// screen_save_top as it was.
void OpenWindow(Console& console, int16_t top, int16_t left, int16_t height, int16_t width,
                int16_t foreground, int16_t background, int16_t style, WindowStack& windows);

}  // namespace sweatly
