#include "calculator/activity_table.h"

#include "console/errors.h"

namespace sweatly {
namespace {

struct Activity {
  const char* name;
  // Calories per minute at weight 150. The compiler rounds each decimal
  // literal once to the nearest float, the same in every locale.
  float rate;
};

constexpr std::array<Activity, kActivityCount> kActivities{{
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
}};

}  // namespace

float ActivityTable::Rate(int16_t index, SourceLocation where) const {
  if (index < 1 || index > kActivityCount) RaiseError(kErrorIndexOutOfRange, where);
  return rates[index - 1];
}

void LoadActivityTable(ActivityTable& table) {
  for (int i = 0; i < kActivityCount; ++i) {
    table.names[i] = kActivities[i].name;
    table.rates[i] = kActivities[i].rate;
  }
}

}  // namespace sweatly
