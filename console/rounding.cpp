// Rounding reals to whole numbers: to the nearest with ties to even, and
// toward minus infinity.
#include "console/rounding.h"

#include <cmath>

#include "console/values.h"

namespace sweatly {

long double RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;  // exact: 0 <= fraction < 1
  if (fraction > 0.5L) return below + 1;
  if (fraction < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

double Floor(double value) {
  return std::floor(value);
}

}  // namespace sweatly
