// The built-in activities and their calorie rates (calories per minute at
// the reference weight of 150).
#pragma once

#include <array>
#include <cstdint>

#include "console/error_places.h"
#include "console/values.h"

namespace sweatly {

struct Activity {
  const char* name;
  // Calories per minute at weight 150. The compiler rounds each decimal
  // literal once to the nearest float, the same in every locale.
  float rate;
};

// The activities in their fixed order; the table's length is the count.
inline constexpr auto kActivities = std::to_array<Activity>({
    {"Badminton", 6.600f},
    {"Basketball", 9.400f},
    {"Bicycling (5mph)", 4.000f},
    {"Bicycling (10mph)", 7.234f},
    {"Climbing (5% incline+)", 8.200f},
    {"Dancing (Aerobic)", 7.000f},
    {"Dancing (Slow)", 1.788f},
    {"Football", 9.000f},
    {"Golf (carrying clubs)", 5.800f},
    {"Gymnastics", 5.867f},
    {"Rowing machine", 7.000f},
    {"Running (6mph)", 11.600f},
    {"Running (8mph)", 14.900f},
    {"Running (10mph)", 17.333f},
    {"Skiing", 9.733f},
    {"Swimming (medium pace)", 9.533f},
    {"Tennis", 7.400f},
    {"Volleyball", 3.400f},
    {"Walking (3mph)", 4.400f},
    {"Walking (4mph)", 6.600f},
});

inline constexpr int kActivityCount = static_cast<int>(kActivities.size());

struct ActivityTable {
  std::array<Text, kActivityCount> names;  // names[0] is activity 1
  std::array<float, kActivityCount> rates;

  // The rate of activity 1 to kActivityCount; any other index stops the
  // program with error 9.
  float Rate(int16_t index, ErrorPlace where = ErrorPlace::kNone) const;
};

// Fills the table in its fixed order; each rate is the nearest
// single-precision number to its decimal text.
void LoadActivityTable(ActivityTable& table);

}  // namespace sweatly
