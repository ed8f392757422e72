// Turning a typed weight and number of minutes and a chosen activity into
// the whole number of calories burnt.
#pragma once

#include <cstdint>

#include "calculator/activity_table.h"
#include "console/values.h"

namespace sweatly {

// The whole number nearest to the number at the start of text (0 if there is
// none), an exact half going to the even neighbour; error 6 outside 16 bits.
int16_t WholeNumberOf(const Text& text, ErrorPlace where = ErrorPlace::kNone);

// The rate for a weight weight_delta above 150: 7 per cent of the rate more
// for every 10 units, rounded to single precision after the adjustment and
// again after the sum.
float AdjustedRate(int16_t weight_delta, float rate);

// Weight (converted first), minutes and the adjusted rate of activity
// selection give the total; any value that leaves 16 bits stops the program
// with error 6 right after its step.
int16_t TotalCalories(const Text& weight_text, const Text& minutes_text, int16_t selection,
                      const ActivityTable& activities);

}  // namespace sweatly
