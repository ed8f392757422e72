// The base of every host that waits on its own: the keys typed ahead, the
// PC clock tick counted from the host's start and the tone queue, with the
// waits of the Keyboard, Clock and Speaker ports (AwaitKey, SleepUntilTick,
// Sound, Drain) written once over the host's one wait, Pump. A host adds
// its screen (Present), its keys (TakeKey) and Pump.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "console/ports.h"
#include "host/common/key_queue.h"
#include "host/common/tone_player.h"
#include "host/common/wait_time.h"

namespace sweatly {

class HostBase : public Display, public Keyboard, public Clock, public Speaker, protected KeySink {
 public:
  ConsolePorts Ports() { return {*this, *this, *this, *this}; }

  // The Keyboard port's wait: one Pump unless a key waits.
  void AwaitKey() override;

  // The Clock port.
  uint64_t Ticks() override;
  void SleepUntilTick(uint64_t target) override;

  // The Speaker port: Pumps until there is a place, or until every tone
  // has played.
  void Sound(const Tone& tone) override;
  void Drain() override;

 protected:
  // The tick counts from start, the time on the host's clock (Now) at
  // which the host began.
  explicit HostBase(SteadyTime start = std::chrono::steady_clock::now());
  ~HostBase() override = default;

  // One wait: sleeps until something the host handles happens (a key, a
  // blink, NextToneEvent) or until deadline (none: no limit of its own),
  // and handles it: the keys that came go to Add and EndBurst, and ServiceTones
  // is called.
  virtual void Pump(std::optional<SteadyTime> deadline) = 0;
  // The monotonic clock the host counts its time on.
  virtual SteadyTime Now() { return std::chrono::steady_clock::now(); }
  // A tone has been queued, after those before it: a host that plays
  // tones back to back on a clock of its own (an audio device) queues it there.
  virtual void ToneQueued(const Tone& tone) { (void)tone; }
  // count tones have just started sounding: a host that only marks their
  // starts (a terminal's bell) makes them heard.
  virtual void TonesStarted(int count) { (void)count; }

  KeyQueue& Keys() { return keys_; }
  // Keeps the keys of one burst (what one read or one event brought), in
  // order, as they come, as many as fit; a key that does not fit is
  // dropped at once, so a burst takes no room beyond the queue's.
  void Add(Key key) override;
  // The burst is over. One with keys that did not fit sounds the bell
  // once, as a PC whose keyboard buffer is full beeps. The bell never holds
  // up the program's own tones: while one sounds or waits, it is left out.
  void EndBurst();
  SteadyTime Start() const { return start_; }
  // The time at which tick is reached; the latest time the clock holds when
  // that lies beyond it.
  SteadyTime TimeOf(uint64_t tick) const;
  // Ends the tones that have lasted their time and starts the next, telling
  // the host of those started. Reads no clock while no tone is queued.
  void ServiceTones();
  // When ServiceTones next has work, or nothing while no tone is queued.
  std::optional<SteadyTime> NextToneEvent() const { return tones_.NextEvent(); }

 private:
  const SteadyTime start_;
  KeyQueue keys_;
  bool dropped_ = false;  // a key of this burst did not fit
  TonePlayer tones_;
};

}  // namespace sweatly
