// A one-line message written into the top or bottom frame line of the
// window opened last, in the colours of that window's frame.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "windows/window_stack.h"

namespace sweatly {

// Where the message goes; any other code places it as kTopLeft.
enum MessagePosition : int16_t {
  kTopLeft = 1,    // top line, just right of the corner
  kTopCentre = 2,  // top line, centred (a spare column falls right)
  kTopRight = 3,   // top line, ending just left of the corner
  kBottomLeft = 4,
  kBottomCentre = 5,
  kBottomRight = 6,
};

// Takes the geometry of the last window on the stack (error 9 when no window
// was opened), sets the colours of its top-left corner cell with border 0,
// and writes text at the position.
// A column off the screen stops the program with error 5.
void FrameMessage(Console& console, int16_t position, const Text& text, const WindowStack& windows);

}  // namespace sweatly
