// Rounding of reals to whole numbers as the console stores them.
#pragma once

namespace sweatly {

// The nearest whole number, an exact half going to the even neighbour.
// Does not depend on the floating-point environment's rounding mode.
long double RoundHalfEven(long double value);

}  // namespace sweatly
