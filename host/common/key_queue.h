// The keys a host keeps typed ahead until the program takes them.
#pragma once

#include <array>
#include <cstddef>

#include "console/ports.h"

namespace sweatly {

// Keys typed ahead and not yet taken: at most this many, the ones typed
// beyond dropped, as the PC's keyboard buffer (15 keys) drops them. 32
// also holds a whole calculation typed ahead (weight, Enter, minutes,
// Enter, the moves down to the last activity, Enter, the answer: 29 keys)
// or a pasted line, and keeps memory bounded whatever arrives.
inline constexpr size_t kTypeAheadKeys = 32;

// Keys as the Keyboard port gives them, oldest first, in a ring of
// kTypeAheadKeys places.
class KeyQueue {
 public:
  // Keeps key; false when kTypeAheadKeys wait already and key is dropped.
  bool Push(Key key);
  // The oldest key, or no key when none waits.
  Key Take();
  bool Empty() const { return size_ == 0; }
  size_t Size() const { return size_; }
  void Clear();

 private:
  std::array<Key, kTypeAheadKeys> keys_;
  size_t oldest_ = 0;  // the place of the oldest key
  size_t size_ = 0;
};

// Where a decoder puts the keys it decodes, one at a time, in order.
class KeySink {
 public:
  virtual void Add(Key key) = 0;

 protected:
  ~KeySink() = default;
};

}  // namespace sweatly
