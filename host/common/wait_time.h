// The arithmetic of a host's waits: the earliest of several due times, and
// the time left until one.
#pragma once

#include <chrono>
#include <optional>

namespace sweatly {

using SteadyTime = std::chrono::steady_clock::time_point;

// Moves due to other when other comes first, or when due is none.
inline void Earliest(std::optional<SteadyTime>& due, std::optional<SteadyTime> other) {
  if (other && (!due || *other < *due)) due = other;
}

// The time left until due, never below zero; none when nothing is due.
inline std::optional<std::chrono::nanoseconds> TimeLeft(std::optional<SteadyTime> due,
                                                        SteadyTime now) {
  if (!due) return std::nullopt;
  if (*due <= now) return std::chrono::nanoseconds(0);
  return *due - now;
}

}  // namespace sweatly
