// What every host's ports share.
#include "host/common/host_core.h"

#include <chrono>
#include <utility>

#include "host/common/tick_time.h"

namespace sweatly {

// Builds the waits of the Keyboard, Clock and Speaker ports on the host's Pump. SleepUntilTick,
// Sound and Drain pump again until their condition holds, relying on Pump to call ServiceTones so
// that the queue moves; AwaitKey pumps at most once and may return with no key.
HostCore::HostCore(HostPump& pump) : pump_(pump), start_(pump.Now()) {}

void HostCore::KeepBurst(std::vector<std::string>& burst) {
  bool dropped = false;
  // Push stands alone on the right of |=, so it runs for every key even after one was dropped.
  for (std::string& key : burst) dropped |= !keys_.Push(std::move(key));
  burst.clear();
  if (dropped && tones_.Idle()) {
    tones_.Queue(kBeepTone);
    pump_.ToneQueued(kBeepTone);
    ServiceTones();
  }
}

void HostCore::AwaitKey() {
  if (keys_.Empty()) pump_.Pump(std::nullopt);
}

uint64_t HostCore::Ticks() {
  return TicksAfter(pump_.Now() - start_);
}

void HostCore::SleepUntilTick(uint64_t target) {
  const SteadyTime due = TimeOf(target);
  while (Ticks() < target) pump_.Pump(due);
}

SteadyTime HostCore::TimeOf(uint64_t tick) const {
  using Duration = SteadyTime::duration;
  const auto after_start = std::chrono::duration_cast<Duration>(TimeOfTick(tick));
  // Compares by subtraction, because start_ + after_start could overflow for a far tick.
  return after_start > SteadyTime::max() - start_ ? SteadyTime::max() : start_ + after_start;
}

void HostCore::Sound(const Tone& tone) {
  while (!tones_.Queue(tone)) pump_.Pump(std::nullopt);
  pump_.ToneQueued(tone);
  ServiceTones();
}

void HostCore::Drain() {
  ServiceTones();
  while (!tones_.Idle()) pump_.Pump(std::nullopt);
}

void HostCore::ServiceTones() {
  if (tones_.Idle()) return;  // nothing to start or end: not even a clock read
  const int started = tones_.Service(pump_.Now());
  if (started > 0) pump_.TonesStarted(started);
}

}  // namespace sweatly
