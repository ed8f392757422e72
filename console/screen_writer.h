// The writer under the console's text operations: stores characters into the
// screen state, wraps at column 80, scrolls rows 1-24 and carries out the
// control codes, marking the cells that change. It knows nothing of the
// ports: the bells a text rings are counted for the caller to sound.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/screen_state.h"

namespace sweatly::screen {

// Rows 2-24 move up, row 24 is blanked in the current attribute, row 25 is
// left alone; the cursor goes to row 24, column 1.
void Scroll(ScreenState& screen);
// Ends a pending scroll, then goes to column 1 of the next row.
void NewLine(ScreenState& screen);
// Blanks all 2000 cells in the current attribute; the cursor goes home.
void Clear(ScreenState& screen);
// Starts a new line first when a text of this length would overrun the row
// it starts on; texts longer than one row are never moved.
inline void PreWrap(ScreenState& screen, std::size_t length) {
  const auto column = static_cast<std::size_t>(screen.column);  // 0 while pending
  if (length <= ScreenState::kColumns && column + length > ScreenState::kColumns + 1)
    NewLine(screen);
}
// Writes the text from the output cursor without the pre-wrap test; returns
// how many bells (code 7) it holds. A bell stores nothing and moves nothing,
// so sounding them after the text comes to the same.
int WriteStraight(ScreenState& screen, std::string_view text);
// Puts the display's cursor on the output cursor; in the pending state it
// stands on column 80 of row 24, the last cell written.
inline void PlaceDisplayCursor(ScreenState& screen) {
  screen.display_row = screen.row;
  screen.display_column = screen.Pending() ? ScreenState::kColumns : screen.column;
}
// Does PlaceDisplayCursor while the visible cursor is on.
inline void FollowCursor(ScreenState& screen) {
  if (screen.cursor_visible) PlaceDisplayCursor(screen);
}

}  // namespace sweatly::screen
