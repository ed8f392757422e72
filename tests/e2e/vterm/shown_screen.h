// Whether a terminal emulator shows the program's screen as the renderer
// must draw it: each cell's glyph and colours as they show (reverse video
// swapping them), the cells beside the screen blank, the cursor where the
// screen has it; on a terminal too small, the size notice alone.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>

#include "console/screen_state.h"
#include "host/terminal/render/render_options.h"
#include "tests/e2e/vterm/emulator.h"

namespace sweatly::testing {

// Empty when the emulator's cell shows the attribute's colours in the mode;
// else what differs. A blank shows no foreground: any will do.
std::string ColorMismatch(ColorMode mode, uint8_t attribute, bool blank,
                          const VTermScreenCell& cell);

// Empty when the emulator shows screen (or the size notice, when it is
// smaller than 80x24) as drawn with options; else the first few differences.
std::string ScreenMismatch(const Emulator& emulator, const ScreenState& screen,
                           const RenderOptions& options);

}  // namespace sweatly::testing
