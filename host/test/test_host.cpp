/*
 * Plays the machine for a test without ever blocking: scripted keys leave one queue in the order
 * they came, and a sleep jumps the clock to its target.
 */
#include "host/test/test_host.h"

namespace sweatly {

void TestHost::TypeText(std::string_view text) {
  for (const char c : text) PushKey(std::string(1, c));
}

void TestHost::Present(const ScreenState& screen) {
  ++present_count_;
  last_presented_.TakeChanges(screen);
}

std::string TestHost::TakeKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void TestHost::AwaitKey() {
  if (!keys_.empty()) return;
  if (idle_waits <= 0) throw ScriptExhausted();
  --idle_waits;
}

void TestHost::SleepUntilTick(uint64_t target) {
  if (during_sleep) during_sleep(*this);
  // At tick 10, target 15 records 5 and target 7 records 0; the clock never goes back here.
  waits_.push_back(target > ticks_ ? target - ticks_ : 0);
  if (target > ticks_) ticks_ = target;
}

}  // namespace sweatly
