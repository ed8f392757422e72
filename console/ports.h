// What the console needs of the machine underneath it. A host implements
// these; the console never knows which host it runs on.
#pragma once

#include <cstdint>
#include <string>

#include "console/keys.h"
#include "console/screen_state.h"

namespace sweatly {

// Shows the screen. Called when the program is about to wait and at the end,
// not after every operation. screen.changes marks the cells changed since
// the last call (every cell on the first): a host looks at those alone, and
// keeps what it needs of them, since the console clears the marks after
// each call.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const ScreenState& screen) = 0;
};

// The keyboard queue.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Takes the oldest waiting key, or returns no key at once.
  virtual Key TakeKey() = 0;
  // Sleeps until a key may be waiting (or the host has other work done, such
  // as starting a tone). May return with no key waiting.
  virtual void AwaitKey() = 0;
};

// The PC's interval timer counts at 1193180 Hz; the clock ticks once every
// 65536 of its periods, 18.2065 times a second.
inline constexpr uint32_t kTimerHertz = 1193180;
inline constexpr uint32_t kTimerPeriodsPerTick = 65536;
inline constexpr double kTicksPerSecond = double{kTimerHertz} / kTimerPeriodsPerTick;

// The PC clock tick, kTicksPerSecond ticks per second.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t Ticks() = 0;
  // Sleeps until Ticks() has reached target. Keys arriving meanwhile stay queued.
  virtual void SleepUntilTick(uint64_t target) = 0;
};

struct Tone {
  double hertz = 0;
  double seconds = 0;
  bool operator==(const Tone&) const = default;
};

// The beep: timer divisor 1492 for the pitch (799.7 Hz), 144 periods of
// divisor 2048 long (0.247 s).
inline constexpr Tone kBeepTone{double{kTimerHertz} / 1492, 144 * 2048 / double{kTimerHertz}};

// The speaker and its queue of up to 32 tones, played one after another
// beside the program.
class Speaker {
 public:
  virtual ~Speaker() = default;
  static constexpr int kQueueSize = 32;
  // Queues a tone and returns at once; waits for a place if the queue is full.
  virtual void Sound(const Tone& tone) = 0;
  // Waits until every queued tone has played.
  virtual void Drain() = 0;
};

// The four ports a console is built on; a host hands out all four at once.
struct ConsolePorts {
  Display& display;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
};

}  // namespace sweatly
