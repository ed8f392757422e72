// The base of every host that waits on its own.
#include "host/common/host_base.h"

#include <chrono>
#include <utility>

#include "host/common/tick_time.h"

namespace sweatly {

HostBase::HostBase(SteadyTime start) : start_(start) {}

void HostBase::Add(Key key) {
  dropped_ |= !keys_.Push(key);
}

void HostBase::EndBurst() {
  if (!std::exchange(dropped_, false) || !tones_.Idle()) return;
  tones_.Queue(kBeepTone);
  ToneQueued(kBeepTone);
  ServiceTones();
}

void HostBase::AwaitKey() {
  if (keys_.Empty()) Pump(std::nullopt);
}

uint64_t HostBase::Ticks() {
  return TicksAfter(Now() - start_);
}

void HostBase::SleepUntilTick(uint64_t target) {
  const SteadyTime due = TimeOf(target);
  while (Ticks() < target) Pump(due);
}

SteadyTime HostBase::TimeOf(uint64_t tick) const {
  using Duration = SteadyTime::duration;
  const auto after_start = std::chrono::duration_cast<Duration>(TimeOfTick(tick));
  return after_start > SteadyTime::max() - start_ ? SteadyTime::max() : start_ + after_start;
}

void HostBase::Sound(const Tone& tone) {
  while (!tones_.Queue(tone)) Pump(std::nullopt);
  ToneQueued(tone);
  ServiceTones();
}

void HostBase::Drain() {
  ServiceTones();
  // The wait is given the tone's end itself: a Pump that finds the last tone
  // ended as it begins then has a time to return by, not only a key.
  while (!tones_.Idle()) Pump(NextToneEvent());
}

void HostBase::ServiceTones() {
  if (tones_.Idle()) return;  // nothing to start or end: not even a clock read
  const int started = tones_.Service(Now());
  if (started > 0) TonesStarted(started);
}

}  // namespace sweatly
