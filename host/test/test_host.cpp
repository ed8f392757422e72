/*
 * Scripted keys wait in one queue that TakeKey empties from the front. Sleeping moves a counter
 * instead of waiting, and presented screens go into one kept copy.
 */
#include "host/test/test_host.h"

namespace sweatly {

void TestHost::TypeText(std::string_view text) {
  for (const char c : text) PushKey(Key::Character(uint8_t(c)));
}

void TestHost::PushKey(std::string_view key_text) {
  if (key_text.size() == 1 && key_text[0] != '\0')
    return PushKey(Key::Character(uint8_t(key_text[0])));
  // Such a text needs an explicit length: a view made from a plain literal would end at the zero.
  if (key_text.size() == 2 && key_text[0] == '\0')
    return PushKey(Key::Extended(uint8_t(key_text[1])));
  throw std::invalid_argument("not a key text");
}

void TestHost::Present(const ScreenState& screen) {
  ++present_count_;
  last_presented_.TakeChanges(screen);
}

Key TestHost::TakeKey() {
  if (keys_.empty()) return {};
  const Key key = keys_.front();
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
  // Measured after during_sleep, which may move the clock; at tick 10, target 7 records 0.
  waits_.push_back(target > ticks_ ? target - ticks_ : 0);
  if (target > ticks_) ticks_ = target;
}

}  // namespace sweatly
