// Texts and whole numbers: characters and codes, parts, repeats, joins and
// order; rounding, storing reals into 16 bits, and 16-bit arithmetic with
// the overflow check.
#include "console/values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/errors.h"

namespace sweatly {
namespace {

void TestCode(int code, ErrorPlace where) {
  if (code < 0 || code > 255) RaiseError(kErrorIllegalArgument, where);
}

// A text of exactly kMaxTextLength characters passes; one more is error 15.
void TestLength(std::size_t length, ErrorPlace where) {
  if (length > static_cast<std::size_t>(kMaxTextLength)) RaiseError(kErrorTextTooLong, where);
}

constexpr long double kLowest = INT16_MIN;
constexpr long double kHighest = INT16_MAX;

// The 32-bit result cannot itself overflow, since the largest magnitude two 16-bit operands give
// is -32768 * -32768 = 1073741824, so testing the range afterwards is enough.
int16_t Checked(int32_t result, ErrorPlace where) {
  if (result < INT16_MIN || result > INT16_MAX) RaiseError(kErrorOverflow, where);
  return static_cast<int16_t>(result);
}

}  // namespace

Text CharText(int code, ErrorPlace where) {
  TestCode(code, where);
  return Text(1, static_cast<char>(code));
}

int CharCode(const Text& text, ErrorPlace where) {
  if (text.empty()) RaiseError(kErrorIllegalArgument, where);
  // Where char is signed, code 200 would come out as -56 without this cast.
  return static_cast<unsigned char>(text.front());
}

Text RightPart(const Text& text, int count, ErrorPlace where) {
  // Must come before the cast to size_t, which would turn -1 into a huge count and return the
  // whole text.
  if (count < 0) RaiseError(kErrorIllegalArgument, where);
  const auto kept = std::min(text.size(), static_cast<std::size_t>(count));
  return text.substr(text.size() - kept);
}

Text RepeatChar(int count, int code, ErrorPlace where) {
  if (count < 0) RaiseError(kErrorIllegalArgument, where);
  TestCode(code, where);
  // The length is tested before the text is built; a count of 0 gives an empty text, but its code
  // must still be valid.
  TestLength(static_cast<std::size_t>(count), where);
  return Text(static_cast<std::size_t>(count), static_cast<char>(code));
}

Text Join(const Text& first, const Text& second, ErrorPlace where) {
  TestLength(first.size() + second.size(), where);
  return first + second;
}

int CompareTexts(const Text& a, const Text& b) {
  // memcmp compares as unsigned bytes.
  const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (common != 0) return common < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  // With an equal common part the shorter text comes first: "AB" before "ABC", and the empty text
  // before both.
  return a.size() < b.size() ? -1 : 1;
}

long double RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;  // exact: 0 <= fraction < 1
  if (fraction > 0.5L) return below + 1;
  if (fraction < 0.5L) return below;
  // An exact half: 2.5 has below 2, even, and gives 2; -2.5 has below -3, odd, and gives -2. NaN
  // and the infinities also end here and come out unchanged.
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

double Floor(double value) {
  return std::floor(value);
}

int16_t StoreInt16(long double value, ErrorPlace where) {
  // The range is tested after rounding: 32767.5 becomes 32768 and fails.
  // A NaN fails both comparisons.
  const long double whole = RoundHalfEven(value);
  // At the lower end -32768.5 rounds to the even -32768 and still fits.
  if (!(whole >= kLowest && whole <= kHighest)) RaiseError(kErrorOverflow, where);
  return static_cast<int16_t>(whole);
}

int16_t Add16(int16_t a, int16_t b, ErrorPlace where) {
  return Checked(int32_t{a} + b, where);
}

int16_t Sub16(int16_t a, int16_t b, ErrorPlace where) {
  return Checked(int32_t{a} - b, where);
}

int16_t Mul16(int16_t a, int16_t b, ErrorPlace where) {
  return Checked(int32_t{a} * b, where);
}

}  // namespace sweatly
