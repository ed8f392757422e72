// Waiting for a key the way the program's interactive parts do: polling
// until the keyboard hands one over.
#pragma once

#include "console/console.h"

namespace sweatly {

// Calls PollKey until it returns a key text that is not empty.
Text NextKey(Console& console);

}  // namespace sweatly
