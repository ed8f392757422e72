// The window's icon, as the desktop shows it in its task bar and switcher:
// the picture of desktop/sweatly-window.svg (the activity list's frame, title
// and highlight bar in light grey on black), drawn here at 64x64 pixels so
// that the program needs no file to find at run time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sweatly {

inline constexpr int kIconSize = 64;

// The icon's pixels as 0xAARRGGBB, row by row.
std::vector<uint32_t> IconPixels();

// Gives the window its icon (on X11, its _NET_WM_ICON).
void SetWindowIcon(SDL_Window* window);

}  // namespace sweatly
