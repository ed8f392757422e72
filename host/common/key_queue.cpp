// The keys a host keeps typed ahead.
#include "host/common/key_queue.h"

namespace sweatly {

bool KeyQueue::Push(Key key) {
  if (size_ == kTypeAheadKeys) return false;
  keys_[(oldest_ + size_) % kTypeAheadKeys] = key;
  ++size_;
  return true;
}

Key KeyQueue::Take() {
  if (size_ == 0) return {};
  const Key key = keys_[oldest_];
  oldest_ = (oldest_ + 1) % kTypeAheadKeys;
  --size_;
  return key;
}

void KeyQueue::Clear() {
  while (size_ > 0) Take();
}

}  // namespace sweatly
