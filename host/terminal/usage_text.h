// The help text of the program on a terminal.
#pragma once

#include <string>

namespace sweatly {

// The whole text that --help prints; every line fits in 80 columns.
std::string TerminalUsageText();

}  // namespace sweatly
