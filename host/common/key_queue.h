// The keys a host keeps typed ahead until the program takes them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace sweatly {

// Keys typed ahead and not yet taken: at most this many, the ones typed
// beyond dropped, as the PC's keyboard buffer (15 keys) drops them. 32
// also holds a whole calculation typed ahead (weight, Enter, minutes,
// Enter, the moves down to the last activity, Enter, the answer: 29 keys)
// or a pasted line, and keeps memory bounded whatever arrives.
inline constexpr size_t kTypeAheadKeys = 32;

// Key texts as the Keyboard port gives them, oldest first, in a ring of
// kTypeAheadKeys places made once: a key passes through with no allocation.
class KeyQueue {
 public:
  // Keeps key; false when kTypeAheadKeys wait already and key is dropped.
  bool Push(std::string&& key);
  // The oldest key, or the empty text when none waits.
  std::string Take();
  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  void Clear();

 private:
  std::array<std::string, kTypeAheadKeys> keys_;
  size_t oldest_ = 0;  // the place of the oldest key
  size_t size_ = 0;
};

}  // namespace sweatly
