// What a terminal is left in after a stream of output, for each mode the
// program changes: read as a terminal reads it, so that a sequence cut short
// by CAN, SUB or a new ESC is no sequence.
#pragma once

#include <string_view>

namespace sweatly {

struct ShownModes {
  bool alternate_screen = false;  // DECSET 1049
  bool cursor_hidden = false;     // DECRST 25
  bool autowrap_off = false;      // DECRST 7
  bool synchronized = false;      // DECSET 2026: the picture held back
  bool attributes_set = false;    // an SGR other than a reset is in force
  bool shifted_out = false;       // SO: the G1 set (line drawing) in use
};

// The modes after bytes, starting from a terminal's defaults.
ShownModes ModesAfter(std::string_view bytes);

}  // namespace sweatly
