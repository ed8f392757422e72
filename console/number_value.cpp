// NumberValue: the number at the start of a text, decimal or based.
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/values.h"

namespace sweatly {
namespace {

constexpr std::size_t kSignificantDigits = 18;
constexpr long kLargestExponent = 9999;
// Decimal magnitudes (point position plus exponent) at which extended
// precision gives up: at or above the top the result is 2^127 with the
// sign, at or below the bottom it is 0.
constexpr long kMagnitudeLimit = 4933;

// Reads a text from the left, one character at a time; past the end the
// character is 0, which nothing below accepts.
class Reader {
 public:
  explicit Reader(const Text& text) : text_(text) {}
  unsigned char Peek() const {
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : 0;
  }
  unsigned char PeekUpper() const { return AsciiUpper(Peek()); }
  void Skip() { ++pos_; }
  bool Take(char c) {
    if (Peek() != static_cast<unsigned char>(c)) return false;
    Skip();
    return true;
  }

 private:
  const Text& text_;
  std::size_t pos_ = 0;
};

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The value of c as a digit of base 16, or 16 when it is none.
int HexDigit(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 16;
}

// The base letter after the ampersand; any other character means octal and
// is left for the digits.
int TakeBase(Reader& in) {
  switch (in.PeekUpper()) {
    case 'H':  // hexadecimal
      in.Skip();
      return 16;
    case 'O':  // octal
    case 'Q':  // octal
      in.Skip();
      return 8;
    case 'B':  // binary
      in.Skip();
      return 2;
    default:
      return 8;
  }
}

// An unsigned 16-bit value taken as signed; 0 without digits or past 16 bits.
long double BasedNumber(Reader& in) {
  const int base = TakeBase(in);
  uint32_t value = 0;
  bool any_digit = false;
  bool too_big = false;
  for (; HexDigit(in.Peek()) < base; in.Skip()) {
    const int digit = HexDigit(in.Peek());
    any_digit = true;
    if (!too_big) value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    too_big = too_big || value > UINT16_MAX;
  }
  if (!any_digit || too_big) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// The digits of a decimal number as 0.digits x 10^point.
struct Mantissa {
  std::string digits;  // the first significant digits, no leading zeros
  long point = 0;
};

// Digits with at most one decimal point anywhere among them.
Mantissa ReadMantissa(Reader& in) {
  Mantissa m;
  bool seen_point = false;
  for (;; in.Skip()) {
    const unsigned char c = in.Peek();
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (!IsDigit(c)) {
      return m;
    } else if (m.digits.empty() && c == '0') {
      if (seen_point) --m.point;  // a leading zero after the point
    } else {
      if (m.digits.size() < kSignificantDigits) m.digits += static_cast<char>(c);
      if (!seen_point) ++m.point;  // dropped digits before the point still count
    }
  }
}

// An optional exponent after E, e, D or d; its size is capped at 9999.
long ReadExponent(Reader& in) {
  const unsigned char letter = in.PeekUpper();
  if (letter != 'E' && letter != 'D') return 0;
  in.Skip();
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');
  long exponent = 0;
  for (; IsDigit(in.Peek()); in.Skip()) {
    exponent = std::min(exponent * 10 + (in.Peek() - '0'), kLargestExponent);
  }
  return negative ? -exponent : exponent;
}

// digits x 10^scale, rounded once to the nearest long double, the same in
// every locale: strtold with the C locale as the thread's for the call.
// (from_chars would do, but libc++ 14 has none for floating types and
// libstdc++ 12 refuses subnormal results; a stream in the classic locale
// reads the same, but its locale machinery keeps some 600 KiB more of the
// C++ library in memory.)
long double ScaledDigits(const std::string& digits, long scale) {
  const std::string text = digits + "e" + std::to_string(scale);
#ifdef SWEATLY_LOCALE_FREE_STRTOLD
  return std::strtold(text.c_str(), nullptr);
#else
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const locale_t previous = c_locale != locale_t{} ? uselocale(c_locale) : locale_t{};
  const long double value = std::strtold(text.c_str(), nullptr);
  if (c_locale != locale_t{}) {
    uselocale(previous);
    freelocale(c_locale);
  }
  return value;
#endif
}

long double DecimalNumber(Reader& in) {
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');
  const Mantissa m = ReadMantissa(in);
  const long magnitude = m.point + ReadExponent(in);
  if (m.digits.empty() || magnitude <= -kMagnitudeLimit) return 0;
  long double value = std::ldexp(1.0L, 127);
  if (magnitude < kMagnitudeLimit) {
    // digits x 10^(point - count).
    value = ScaledDigits(m.digits, magnitude - static_cast<long>(m.digits.size()));
  }
  return negative ? -value : value;
}

}  // namespace

long double NumberValue(const Text& text) {
  Reader in(text);
  while (in.Take(' ') || in.Take('\t') || in.Take('\n')) {
  }
  if (in.Take('&')) return BasedNumber(in);
  return DecimalNumber(in);
}

}  // namespace sweatly
