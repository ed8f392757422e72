// The screen as the VGA text mode draws it: each cell's glyph from the
// font in its attribute's colours, the ninth pixel column blank except for
// the line-drawing codes C0h-DFh, where it repeats the eighth so that frames
// join; blinking cells and the underline cursor as the blink phase says.
// A pure function of the screen, the font and the phase.
#pragma once

#include <utility>
#include <vector>

#include "console/ports.h"
#include "host/pixels/blink.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/picture.h"

namespace sweatly {

// The cursor's scan lines in the 16 of a cell: the PC's default underline.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;

// Draws one cell (row 1-25, column 1-80) into picture.
void RenderCell(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase, int row,
                int column, Picture& picture);

// Draws every cell.
void RenderScreen(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase,
                  Picture& picture);
Picture RenderScreen(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase);

// The cell's attribute has the blink bit.
bool Blinks(const Cell& cell);
// Some cell blinks.
bool HasBlinkingCells(const ScreenState& screen);
// The console shows the cursor, and in that cell (row 1-25, column 1-80).
bool CursorStandsAt(const ScreenState& screen, int row, int column);

// The cells (row, column) that look different in presented than in shown,
// the screen drawn last: among presented's marked cells, and the cursor's
// cells before and after. The program presents its screen before every
// wait, mostly unchanged, so only these need drawing again.
std::vector<std::pair<int, int>> ChangedCells(const ScreenState& shown,
                                              const ScreenState& presented);

}  // namespace sweatly
