// The program's own logic: start-up screen, main window and the
// calculation loop. Ends only through EndProgram or RaiseError.
#pragma once

#include "console/console.h"

namespace sweatly {

[[noreturn]] void RunCalculator(Console& console);

}  // namespace sweatly
