// WriteNumber: a sign character, the digits and a trailing blank, written
// as one text.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "console/console.h"
#include "console/errors.h"

namespace sweatly {

void Console::WriteNumber(double value, SourceLocation where) {
  if (!std::isfinite(value)) RaiseError(kErrorOverflow, where);
  // Seven significant digits, as printf's %.7G writes them in the C locale
  // (a point, a capital E), in every locale; whole numbers of 16 bits come
  // out unchanged.
  char digits[32];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), std::fabs(value),
                                     std::chars_format::general, 7);
  std::replace(std::begin(digits), written.ptr, 'e', 'E');
  WriteText((value < 0 ? "-" : " ") + Text(digits, written.ptr) + " ");
}

}  // namespace sweatly
