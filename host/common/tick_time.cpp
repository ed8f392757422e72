// The PC clock tick on the host's monotonic clock.
#include "host/common/tick_time.h"

#include "console/ports.h"

namespace sweatly {
namespace {

// A tick lasts kTickNumerator / kTickDenominator nanoseconds.
constexpr unsigned __int128 kTickNumerator =
    static_cast<unsigned __int128>(kTimerPeriodsPerTick) * 1'000'000'000ull;
constexpr unsigned __int128 kTickDenominator = kTimerHertz;

}  // namespace

uint64_t TicksAfter(std::chrono::nanoseconds elapsed) {
  if (elapsed.count() <= 0) return 0;
  const auto nanoseconds = static_cast<unsigned __int128>(elapsed.count());
  return static_cast<uint64_t>(nanoseconds * kTickDenominator / kTickNumerator);
}

std::chrono::nanoseconds TimeOfTick(uint64_t ticks) {
  // Rounded up, so that the tick has surely been reached at that time.
  const unsigned __int128 scaled = ticks * kTickNumerator;
  return std::chrono::nanoseconds(
      static_cast<int64_t>((scaled + kTickDenominator - 1) / kTickDenominator));
}

}  // namespace sweatly
