// The windows opened so far: the screen-save buffer that OpenWindow stacks
// their records in, and the index of its last used entry, which FrameMessage
// reads the last window's geometry from. One value owns both so that they
// travel together.
#pragma once

#include <cstdint>

#include "windows/screen_save.h"

namespace sweatly {

struct WindowStack {
  ScreenSave screen_save;
  int16_t screen_save_top = 0;  // last used entry of screen_save; 0 while it is empty
};

}  // namespace sweatly
