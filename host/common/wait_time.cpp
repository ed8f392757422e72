// The arithmetic of a host's waits.
#include "host/common/wait_time.h"

namespace sweatly {

void Earliest(std::optional<SteadyTime>& due, std::optional<SteadyTime> other) {
  // An empty other leaves due as it was, so optional sources can be folded in one after another,
  // in any order.
  if (other && (!due || *other < *due)) due = other;
}

std::optional<std::chrono::nanoseconds> TimeLeft(std::optional<SteadyTime> due, SteadyTime now) {
  if (!due) return std::nullopt;
  if (*due <= now) return std::chrono::nanoseconds(0);
  return *due - now;
}

}  // namespace sweatly
