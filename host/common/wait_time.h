// The arithmetic of a host's waits: the earliest of several due times, and
// the time left until one. Implemented in wait_time.cpp.
#pragma once

#include <chrono>
#include <optional>

namespace sweatly {

using SteadyTime = std::chrono::steady_clock::time_point;

// Moves due to other when other comes first, or when due is none.
void Earliest(std::optional<SteadyTime>& due, std::optional<SteadyTime> other);

// The time left until due, never below zero; none when nothing is due.
std::optional<std::chrono::nanoseconds> TimeLeft(std::optional<SteadyTime> due, SteadyTime now);

}  // namespace sweatly
