// The calls from the program into its web page. The page (page.js) keeps
// the functions on its SweatlyPage object.
#include "host/web/page_calls.h"

#include <emscripten.h>

namespace sweatly::page {
namespace {

// clang-format off
EM_ASYNC_JS(void, WaitInPage, (double milliseconds), {
  await SweatlyPage.wait(milliseconds);
});
EM_JS(int, TakeKeyFromPage, (), {
  return SweatlyPage.takeKey();
});
// rgba arrives in JavaScript as a number, the byte address in the program's memory, not as an
// array.
EM_JS(void, ShowPictureInPage, (const uint8_t* rgba, int x, int y, int width, int height), {
  SweatlyPage.showPicture(rgba, x, y, width, height);
});
// UTF8ToString copies up to the terminating zero, so utf8 must have one; attributes and places
// stay bare addresses without a length.
EM_JS(void, ShowScreenInPage, (const char* utf8, const uint8_t* attributes, const int* places), {
  SweatlyPage.showScreen(UTF8ToString(utf8), attributes, places);
});
EM_JS(void, PlayToneInPage, (double hertz, double seconds), {
  SweatlyPage.playTone(hertz, seconds);
});
EM_JS(void, EndedInPage, (int exit_status, const char* report), {
  SweatlyPage.ended(exit_status, UTF8ToString(report));
});
// clang-format on

}  // namespace

// The caller is suspended until the page's promise settles, and the browser handles its events
// meanwhile.
void Wait(double milliseconds) {
  WaitInPage(milliseconds);
}
int TakeKey() {
  return TakeKeyFromPage();
}
void ShowPicture(const uint8_t* rgba, int x, int y, int width, int height) {
  ShowPictureInPage(rgba, x, y, width, height);
}
// Only the address of the first int crosses over. The page finds cursor_visible two ints further
// on, so reordering or retyping a field changes what it reads.
void ShowScreen(const char* utf8, const uint8_t* attributes, const ScreenPlaces& places) {
  ShowScreenInPage(utf8, attributes, &places.cursor_row);
}
void PlayTone(double hertz, double seconds) {
  PlayToneInPage(hertz, seconds);
}
void Ended(int exit_status, const char* report) {
  EndedInPage(exit_status, report);
}

}  // namespace sweatly::page
