// Waiting for a key the way the program's interactive parts do: polling
// until the keyboard hands one over.
#pragma once

#include "console/console.h"

namespace sweatly {

// Calls PollKey until it returns a key text that is not empty.
inline Text NextKey(Console& console) {
  for (;;) {
    Text key = console.PollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace sweatly
