// The keys a host keeps typed ahead.
#include "host/common/key_queue.h"

#include <utility>

namespace sweatly {

bool KeyQueue::Push(std::string key) {
  if (keys_.size() >= kTypeAheadKeys) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string KeyQueue::Take() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace sweatly
