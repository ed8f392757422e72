// The keys a host keeps typed ahead.
#include "host/common/key_queue.h"

#include <utility>

namespace sweatly {

// Keeps the keys in a ring where oldest_ and size_ give the next free place: with oldest_ 30 and
// size_ 3, Push writes to place 1.
bool KeyQueue::Push(std::string&& key) {
  if (size_ == kTypeAheadKeys) return false;
  keys_[(oldest_ + size_) % kTypeAheadKeys] = std::move(key);
  ++size_;
  return true;
}

std::string KeyQueue::Take() {
  if (size_ == 0) return {};
  std::string key = std::move(keys_[oldest_]);
  oldest_ = (oldest_ + 1) % kTypeAheadKeys;
  --size_;
  return key;
}

void KeyQueue::Clear() {
  while (size_ > 0) Take();
}

}  // namespace sweatly
