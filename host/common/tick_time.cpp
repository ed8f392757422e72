// The PC clock tick on the host's monotonic clock, in exact 64-bit integer
// arithmetic for any time the clock can hold.
#include "host/common/tick_time.h"

#include <limits>
#include <numeric>

#include "console/ports.h"

namespace sweatly {
namespace {

// The tick rate as a fraction in lowest terms: kSpanTicks ticks last exactly
// kSpanNanoseconds (59659 ticks in 3276.8 s). Times are split into whole
// spans and a rest below one span, so that no product leaves 64 bits.
constexpr uint64_t kTickNanoseconds = uint64_t{kTimerPeriodsPerTick} * 1'000'000'000;
constexpr uint64_t kCommonFactor = std::gcd(kTickNanoseconds, uint64_t{kTimerHertz});
constexpr uint64_t kSpanNanoseconds = kTickNanoseconds / kCommonFactor;
constexpr uint64_t kSpanTicks = kTimerHertz / kCommonFactor;
static_assert(kSpanNanoseconds <= std::numeric_limits<uint64_t>::max() / kSpanTicks,
              "the rest of a span times its ticks fits 64 bits");

}  // namespace

uint64_t TicksAfter(std::chrono::nanoseconds elapsed) {
  if (elapsed.count() <= 0) return 0;
  const auto nanoseconds = static_cast<uint64_t>(elapsed.count());
  const uint64_t spans = nanoseconds / kSpanNanoseconds;
  const uint64_t rest = nanoseconds % kSpanNanoseconds;
  return spans * kSpanTicks + rest * kSpanTicks / kSpanNanoseconds;
}

std::chrono::nanoseconds TimeOfTick(uint64_t ticks) {
  const uint64_t spans = ticks / kSpanTicks;
  const uint64_t rest = ticks % kSpanTicks;
  // Beyond what the clock can hold: the longest time it can.
  constexpr auto kLongest = static_cast<uint64_t>(std::chrono::nanoseconds::max().count());
  if (spans > kLongest / kSpanNanoseconds) return std::chrono::nanoseconds::max();
  // Rounded up, so that the tick has surely been reached at that time.
  const uint64_t within = (rest * kSpanNanoseconds + kSpanTicks - 1) / kSpanTicks;
  const uint64_t whole = spans * kSpanNanoseconds;
  if (within > kLongest - whole) return std::chrono::nanoseconds::max();
  return std::chrono::nanoseconds(static_cast<int64_t>(whole + within));
}

}  // namespace sweatly
