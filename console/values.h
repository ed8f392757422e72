// Texts and numbers as the program's logic uses them: 8-bit texts of at most
// 32750 characters, single-precision reals and checked 16-bit integers.
// NumberValue, the reader of numbers in texts, is in number_value.cpp; the
// rest is in values.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "console/error_places.h"

namespace sweatly {

using Text = std::string;

inline constexpr int kMaxTextLength = 32750;

Text CharText(int code, ErrorPlace where = ErrorPlace::kNone);
int CharCode(const Text& text, ErrorPlace where = ErrorPlace::kNone);
inline int TextLength(const Text& text) {
  return static_cast<int>(text.size());
}
Text RightPart(const Text& text, int count, ErrorPlace where = ErrorPlace::kNone);
Text RepeatChar(int count, int code, ErrorPlace where = ErrorPlace::kNone);
// Joins two texts; error 15 when the result would exceed kMaxTextLength.
Text Join(const Text& first, const Text& second, ErrorPlace where = ErrorPlace::kNone);
// Texts compare byte by byte as unsigned codes, then by length.
int CompareTexts(const Text& a, const Text& b);
// The capital of an ASCII letter, any other code unchanged. Unlike toupper it
// is the same in every locale (Turkish ones have their own capital of i, and
// 8-bit ones capitals above 127).
constexpr unsigned char AsciiUpper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The value of the number at the start of the text, 0 if there is none.
// Computed in extended precision; never fails.
long double NumberValue(const Text& text);
double Floor(double value);
// The nearest whole number, an exact half going to the even neighbour.
// Does not depend on the floating-point environment's rounding mode.
long double RoundHalfEven(long double value);

// Stores a real into a 16-bit integer: nearest, ties to even; error 6 outside
// -32768..32767.
int16_t StoreInt16(long double value, ErrorPlace where = ErrorPlace::kNone);
// 16-bit integer arithmetic with the overflow check of error 6.
int16_t Add16(int16_t a, int16_t b, ErrorPlace where = ErrorPlace::kNone);
int16_t Sub16(int16_t a, int16_t b, ErrorPlace where = ErrorPlace::kNone);
int16_t Mul16(int16_t a, int16_t b, ErrorPlace where = ErrorPlace::kNone);

}  // namespace sweatly
