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
// The screen's 25 rows as UTF-8 text, one per line.
void ShowText(const char* utf8);
// A tone to be played after those before it.
void PlayTone(double hertz, double seconds);
// The program has ended with exit_status; report is its error report line,
// empty after a normal end.
void Ended(int exit_status, const char* report);

}  // namespace sweatly::page
