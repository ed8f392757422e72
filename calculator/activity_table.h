// The built-in activities and their calorie rates (calories per minute at
// the reference weight of 150).
#pragma once

#include <array>
#include <cstdint>

#include "console/source_location.h"
#include "console/values.h"

namespace sweatly {

inline constexpr int kActivityCount = 20;

struct ActivityTable {
  std::array<Text, kActivityCount> names;  // names[0] is activity 1
  std::array<float, kActivityCount> rates;

  // The rate of activity 1 to 20; any other index stops the program with error 9.
  float Rate(int16_t index, SourceLocation where = SourceLocation::current()) const;
};

// Fills the table in its fixed order; each rate is the nearest
// single-precision number to its decimal text.
void LoadActivityTable(ActivityTable& table);

}  // namespace sweatly
