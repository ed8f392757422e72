// Whole numbers: storing reals into 16 bits, and 16-bit arithmetic with
// the overflow check.
#include <cstdint>

#include "console/errors.h"
#include "console/rounding.h"
#include "console/values.h"

namespace sweatly {
namespace {

constexpr long double kLowest = INT16_MIN;
constexpr long double kHighest = INT16_MAX;

int16_t Checked(int32_t result, SourceLocation where) {
  if (result < INT16_MIN || result > INT16_MAX) RaiseError(kErrorOverflow, where);
  return static_cast<int16_t>(result);
}

}  // namespace

int16_t StoreInt16(long double value, SourceLocation where) {
  // The range is tested after rounding: 32767.5 becomes 32768 and fails.
  // A NaN fails both comparisons.
  const long double whole = RoundHalfEven(value);
  if (!(whole >= kLowest && whole <= kHighest)) RaiseError(kErrorOverflow, where);
  return static_cast<int16_t>(whole);
}

int16_t Add16(int16_t a, int16_t b, SourceLocation where) {
  return Checked(int32_t{a} + b, where);
}

int16_t Sub16(int16_t a, int16_t b, SourceLocation where) {
  return Checked(int32_t{a} - b, where);
}

int16_t Mul16(int16_t a, int16_t b, SourceLocation where) {
  return Checked(int32_t{a} * b, where);
}

}  // namespace sweatly
