// What the window should show: the screen the program has after some keys
// (run on the test host), and a screenshot compared with the pixel
// renderer's picture of it, scaled into the window as the layout says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/ports.h"
#include "host/pixels/picture.h"
#include "host/pixels/picture_layout.h"
#include "tests/e2e/sdl/x_session.h"
#include "tests/support/test_console.h"

namespace sweatly::xtest {

// The screen the program presents once script's keys have been taken:
// where it waits for the next key or, with in_pause, in the pause before
// the closing question.
ScreenState ExpectedScreen(const std::function<void(TestHost&)>& script, bool in_pause = false);

// Pixels of the screenshot that are not the picture placed and scaled as
// the layout of the shot's size and the shape says, or not black around it.
int DifferingPixels(const Screenshot& shot, const Picture& picture,
                    PixelShape shape = PixelShape::kMonitor);
int DifferingPixels(const Screenshot& shot, const ScreenState& screen,
                    PixelShape shape = PixelShape::kMonitor);

// The screenshot shows the screen at one of the blink phases (the cursor
// may be in either half of its blink when it is taken).
bool ShowsScreen(const Screenshot& shot, const ScreenState& screen,
                 PixelShape shape = PixelShape::kMonitor);

// The samples of the disk audio driver's file, of the one channel played.
std::vector<int16_t> ReadSamples(const std::string& path);

}  // namespace sweatly::xtest
