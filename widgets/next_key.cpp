/*
 * Blocks the caller by repeated polling, so the returned text is never empty.
 */
#include "widgets/next_key.h"

namespace sweatly {

Text NextKey(Console& console) {
  for (;;) {
    Text key = console.PollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace sweatly
