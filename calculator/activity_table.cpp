/*
 * Fills the activity table from the constants and looks up its 1-based rates.
 */
#include "calculator/activity_table.h"

#include "console/errors.h"

namespace sweatly {

float ActivityTable::Rate(int16_t index, ErrorPlace where) const {
  // Activity 20 reads rates[19]; 0 and 21 raise the error.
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
