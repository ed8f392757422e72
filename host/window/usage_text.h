// The help text of the program in a window.
#pragma once

#include <string>

namespace sweatly {

// The whole text that --help prints; every line fits in 80 columns.
std::string WindowUsageText();

}  // namespace sweatly
