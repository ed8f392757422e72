// The help text of the program in a window.
#pragma once

#include <string>

#include "host/sdl/desktop_words.h"

namespace sweatly {

// The whole text that --help prints on a system with that desktop; every
// line fits in 80 columns.
std::string WindowUsageText(Desktop desktop = kThisDesktop);

}  // namespace sweatly
