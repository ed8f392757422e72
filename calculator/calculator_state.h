// Everything the program keeps for the whole run, owned by the calculation
// loop and handed to the other parts by reference.
#pragma once

#include <cstdint>

#include "calculator/activity_table.h"
#include "console/values.h"
#include "windows/window_stack.h"

namespace sweatly {

struct CalculatorState {
  ActivityTable activities;
  WindowStack windows;  // the main window's record
  Text weight_text;
  Text minutes_text;
  int16_t exit_key = 0;   // the key that ended the last input field
  int16_t selection = 0;  // the chosen activity, or -1 after Esc
  int16_t total_calories = 0;
};

}  // namespace sweatly
