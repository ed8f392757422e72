// How many keys a host keeps typed ahead.
#pragma once

#include <cstddef>

namespace sweatly {

// Keys typed ahead and not yet taken: at most this many, the ones typed
// beyond dropped, as the PC's keyboard buffer (15 keys) drops them. 32
// also holds a whole calculation typed ahead (weight, Enter, minutes,
// Enter, the moves down to the last activity, Enter, the answer: 29 keys)
// or a pasted line, and keeps memory bounded whatever arrives.
inline constexpr size_t kTypeAheadKeys = 32;

}  // namespace sweatly
