// Ctrl+Shift+C: the screen's 25 rows as UTF-8 text for the clipboard.
#pragma once

#include <string>

#include "console/ports.h"

namespace sweatly {

// Each row's characters as their code page 437 glyphs, the blanks at its
// end left out, the rows ended by line ends.
std::string ScreenText(const ScreenState& screen);

}  // namespace sweatly
