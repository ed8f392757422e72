// WriteNumber: a sign character, the digits and a trailing blank, written
// as one text.
#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "console/errors.h"

namespace sweatly {

void Console::WriteNumber(double value, SourceLocation where) {
  if (!std::isfinite(value)) RaiseError(kErrorOverflow, where);
  // Seven significant digits; whole numbers of 16 bits come out unchanged.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", std::fabs(value));
  WriteText((value < 0 ? "-" : " ") + Text(digits) + " ");
}

}  // namespace sweatly
