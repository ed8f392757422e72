// The timing of a host's tone queue: a tone starts sounding when the one
// before it has lasted its time; the host makes each start heard its own way
// (a terminal rings its bell, a window plays the tone). Driven from the
// host's waits with the time passed in; no thread.
#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "console/ports.h"

namespace sweatly {

class TonePlayer {
 public:
  using Time = std::chrono::steady_clock::time_point;

  // Queues a tone; false when the queue holds Speaker::kQueueSize tones
  // already (the one sounding counts), and the caller must wait.
  bool Queue(const Tone& tone);
  // Lets tones that have lasted their time end and starts the next one;
  // returns the number of tones that started.
  int Service(Time now);
  // When Service next has work, or nothing while idle.
  std::optional<Time> NextEvent() const;
  // Nothing sounding and nothing waiting.
  bool Idle() const { return queue_.empty(); }

 private:
  std::deque<Tone> queue_;  // the front one is sounding once started
  bool sounding_ = false;
  Time ends_{};  // when the sounding tone ends
};

}  // namespace sweatly
