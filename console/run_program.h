// Runs the program's logic on a console and turns its end into an exit
// status: 0 after EndProgram, 1 after an error stop.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"

namespace sweatly {

struct ProgramResult {
  int exit_status = 0;
  std::string report;  // the error report line, empty after a normal end
  // After an error stop, what its number means ("error 6: ..."), for the
  // shell only; empty after a normal end.
  std::string explanation;
};

// Calls body; on ErrorStop writes the report line on the screen. Either way
// waits for the tones to play out and presents the final screen.
ProgramResult RunProgram(Console& console, const std::function<void(Console&)>& body);

}  // namespace sweatly
