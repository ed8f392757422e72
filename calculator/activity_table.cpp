#include "calculator/activity_table.h"

#include <cstdlib>

#include "console/errors.h"

namespace sweatly {
namespace {

struct Activity {
  const char* name;
  const char* rate;  // calories per minute at weight 150, as a decimal text
};

constexpr std::array<Activity, kActivityCount> kActivities{{
    {"Badminton", "6.600"},
    {"Basketball", "9.400"},
    {"Bicycling (5mph)", "4.000"},
    {"Bicycling (10mph)", "7.234"},
    {"Climbing (5% incline+)", "8.200"},
    {"Dancing (Aerobic)", "7.000"},
    {"Dancing (Slow)", "1.788"},
    {"Football", "9.000"},
    {"Golf (carrying clubs)", "5.800"},
    {"Gymnastics", "5.867"},
    {"Rowing machine", "7.000"},
    {"Running (6mph)", "11.600"},
    {"Running (8mph)", "14.900"},
    {"Running (10mph)", "17.333"},
    {"Skiing", "9.733"},
    {"Swimming (medium pace)", "9.533"},
    {"Tennis", "7.400"},
    {"Volleyball", "3.400"},
    {"Walking (3mph)", "4.400"},
    {"Walking (4mph)", "6.600"},
}};

}  // namespace

float ActivityTable::Rate(int16_t index, SourceLocation where) const {
  if (index < 1 || index > kActivityCount) RaiseError(kErrorIndexOutOfRange, where);
  return rates[index - 1];
}

void LoadActivityTable(ActivityTable& table) {
  for (int i = 0; i < kActivityCount; ++i) {
    table.names[i] = kActivities[i].name;
    // strtof rounds the decimal text once, straight to the nearest float.
    table.rates[i] = std::strtof(kActivities[i].rate, nullptr);
  }
}

}  // namespace sweatly
