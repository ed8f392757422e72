// The PC clock tick on the host's monotonic clock: kTicksPerSecond ticks
// per second, counted from the host's start.
#pragma once

#include <chrono>
#include <cstdint>

namespace sweatly {

// Whole ticks that have passed after the given time.
uint64_t TicksAfter(std::chrono::nanoseconds elapsed);

// The earliest time after which TicksAfter gives at least ticks; the
// longest time a nanosecond count holds when that lies beyond it.
std::chrono::nanoseconds TimeOfTick(uint64_t ticks);

}  // namespace sweatly
