// The screen as text, for reading aloud and for copying: each row's
// characters as their code page 437 glyphs in UTF-8, blanks at the end of
// a row left out, the rows joined by newlines.
#pragma once

#include <string>

#include "console/ports.h"

namespace sweatly {

// Row 1-25 of the screen.
std::string RowText(const ScreenState& screen, int row);

// All 25 rows, one per line, no newline after the last.
std::string ScreenText(const ScreenState& screen);

}  // namespace sweatly
