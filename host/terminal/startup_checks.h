// Whether this terminal can run the program, decided before it is touched.
#pragma once

#include <optional>
#include <string>

#include "host/terminal/terminal_io.h"

namespace sweatly {

struct TerminalFacts {
  bool input_is_terminal = false;
  bool output_is_terminal = false;
  std::optional<std::string> term;   // TERM, nothing when unset
  std::optional<TerminalSize> size;  // nothing when the terminal reports none
};

// The facts of the given descriptors and TERM value (null when unset).
TerminalFacts ExamineTerminal(int input_fd, int output_fd, const char* term);

// One line saying what the program needs and what it found, or nothing
// when the terminal will do. The first failing check decides.
std::optional<std::string> StartupRefusal(const TerminalFacts& facts);

}  // namespace sweatly
