// The console's keyboard, delay and beep, and the end that waits for them.
#include <cstdint>

#include "console/console.h"
#include "console/errors.h"
#include "console/screen_writer.h"

namespace sweatly {
namespace {

constexpr double kLongestDelay = 86400;  // seconds

}  // namespace

Text Console::PollKey() {
  Key key = ports_.keyboard.TakeKey();
  if (key.IsNone()) {
    // Nothing waiting: show the screen and let the host sleep until a key
    // may be there, so the program's polling loops do not spin.
    Present();
    ports_.keyboard.AwaitKey();
    key = ports_.keyboard.TakeKey();
  }
  return KeyText(key);
}

void Console::Delay(double seconds, ErrorPlace where) {
  // Written so that a NaN is refused too.
  if (!(seconds >= 0 && seconds <= kLongestDelay)) RaiseError(kErrorIllegalArgument, where);
  const auto ticks = static_cast<uint32_t>(RoundHalfEven(seconds * kTicksPerSecond));
  if (ticks == 0) return;
  Present();
  ports_.clock.SleepUntilTick(ports_.clock.Ticks() + ticks);
}

void Console::Beep() {
  ports_.speaker.Sound(kBeepTone);
}

void Console::Present() {
  ports_.display.Present(screen_);
  screen_.changes.Clear();
}

void Console::Finish() {
  ports_.speaker.Drain();
  screen::PlaceDisplayCursor(screen_);
  Present();
}

}  // namespace sweatly
