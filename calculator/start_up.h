// The start-up screen: the two banner lines, then the main window over
// rows 1 to 24 with the banner message in its top frame line.
#pragma once

#include "calculator/calculator_state.h"
#include "console/console.h"

namespace sweatly {

// Also loads the activity table; leaves the window stack on the main
// window's row word.
void StartUp(Console& console, CalculatorState& state);

}  // namespace sweatly
