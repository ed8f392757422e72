// The calls from the program into its web page (page.js), the one place
// where the host meets JavaScript.
#pragma once

#include <cstdint>

namespace sweatly::page {

// Sleeps until a key has come, or milliseconds have passed (below 0: no
// limit); the browser runs meanwhile. Returns at once if a key came since
// the last wait.
void Wait(double milliseconds);
// The next key the page has queued, as its Key::Number(); 0 when none waits.
int TakeKey();
// The picture (720x400 RGBA bytes) changed in the given rectangle; the page
// paints it on its next animation frame.
void ShowPicture(const uint8_t* rgba, int x, int y, int width, int height);
// Where the screen's cursor and its list's selection stand, as the page
// reads them: five ints in this order.
struct ScreenPlaces {
  int cursor_row = 1;
  int cursor_column = 1;
  int cursor_visible = 0;
  int selection_row = 0;  // 0: nothing is being chosen
  int selection_column = 0;
  bool operator==(const ScreenPlaces&) const = default;
};
// The screen changed: its 25 rows as UTF-8 text, one per line, the 2000
// cells' attribute bytes row by row, and its places.
void ShowScreen(const char* utf8, const uint8_t* attributes, const ScreenPlaces& places);
// A tone to be played after those before it.
void PlayTone(double hertz, double seconds);
// The program has ended with exit_status; report is its error report line,
// empty after a normal end.
void Ended(int exit_status, const char* report);

}  // namespace sweatly::page
