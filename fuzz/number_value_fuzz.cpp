// Feeds arbitrary texts to NumberValue and checks that it never fails, that
// its result is always finite, and that it keeps rules simple enough to
// state without reading a number: blanks before it and a stop character
// after it change nothing, a sign flips or keeps it, and digit runs taken
// from the input read as a plain integer reads them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/values.h"

namespace {

using sweatly::NumberValue;
using sweatly::Text;

void Require(bool holds, const char* what, const Text& text) {
  if (holds) return;
  std::fprintf(stderr, "NumberValue: %s (text of %zu characters)\n", what, text.size());
  std::abort();
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The characters of text that pass the test, at most limit of them.
template <typename Test>
Text Only(const Text& text, Test test, size_t limit) {
  Text kept;
  for (char c : text) {
    if (kept.size() < limit && test(c)) kept += c;
  }
  return kept;
}

void CheckSignAndSurroundings(const Text& text, long double value) {
  Require(std::isfinite(value), "not finite", text);
  Require(NumberValue(" \t\n" + text) == value, "leading blanks changed the value", text);
  // Characters that never belong to a number end it.
  Require(NumberValue(text + "!") == value, "'!' after the text changed the value", text);
  Require(NumberValue(text + "\xff") == value, "code 255 after the text changed the value", text);
  if (text.find_first_of("0123456789ABCDEFabcdef") == Text::npos) {
    Require(value == 0, "a value without any digit", text);
  }
  size_t start = text.find_first_not_of(" \t\n");
  char first = start == Text::npos ? '\0' : text[start];
  if (first == '&') {
    Require(value == std::trunc(value) && value >= -32768 && value <= 32767,
            "a based number outside 16 bits", text);
  } else if (first == '-') {
    Require(value <= 0, "negative text, positive value", text);
  } else {
    Require(value >= 0, "unsigned text, negative value", text);
  }
  if (start == 0 && first != '+' && first != '-' && first != '&') {
    Require(NumberValue("-" + text) == -value, "a minus sign did not negate", text);
    Require(NumberValue("+" + text) == value, "a plus sign changed the value", text);
  }
}

// Up to 18 digits are exact in extended precision.
void CheckWholeNumber(const Text& text) {
  Text digits = Only(text, IsDecimalDigit, 18);
  if (digits.empty()) return;
  long double expected = static_cast<long double>(std::strtoull(digits.c_str(), nullptr, 10));
  Require(NumberValue(digits) == expected, "digits read unlike an integer", text);
  Require(NumberValue(digits + ".") == expected, "a trailing point changed digits", text);
}

// 9e<digits> and 9e-<digits>: the exponent is capped at 9999, a magnitude of
// 4933 or more gives 2^127, one of -4933 or less gives 0.
void CheckExponentLimits(const Text& text) {
  Text digits = Only(text, IsDecimalDigit, 40);
  if (digits.empty()) return;
  long exponent = 0;
  for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 9999L);
  long double up = NumberValue("9e" + digits);
  long double down = NumberValue("-9E-" + digits);
  if (1 + exponent >= 4933) {
    Require(up == std::ldexp(1.0L, 127), "a huge exponent not capped at 2^127", text);
  } else {
    Require(up > 0 && std::isfinite(up), "a positive exponent out of range", text);
  }
  if (1 - exponent <= -4933) {
    Require(down == 0, "a tiny magnitude not 0", text);
  } else {
    Require(down < 0 && std::isfinite(down), "a negative exponent out of range", text);
  }
  // Zeros around the point move the point: the capped exponent still counts
  // in full against them.
  const Text zeros(6000, '0');
  Require(NumberValue("1" + zeros + "e-" + digits) ==
              NumberValue("1e" + std::to_string(6000 - exponent)),
          "zeros before the point and a negative exponent", text);
  Require(NumberValue("0." + zeros + "1e" + digits) ==
              NumberValue("1e" + std::to_string(exponent - 6001)),
          "zeros after the point and a positive exponent", text);
}

// &H and & (octal) digits: an unsigned 16-bit value taken as signed, 0 past 16 bits.
void CheckBasedNumber(const Text& text) {
  auto based = [](const Text& digits, int base) -> long double {
    unsigned long long value = std::strtoull(digits.c_str(), nullptr, base);
    if (value > 0xFFFF) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
  };
  Text hex = Only(text, IsHexDigit, 12);
  if (!hex.empty()) {
    Require(NumberValue("&H" + hex) == based(hex, 16), "&H digits misread", text);
    Require(NumberValue("&h" + hex) == based(hex, 16), "&h digits misread", text);
  }
  Text octal = Only(
      text, [](char c) { return c >= '0' && c <= '7'; }, 12);
  if (!octal.empty()) {
    Require(NumberValue("&O" + octal) == based(octal, 8), "&O digits misread", text);
    Require(NumberValue("&" + octal) == based(octal, 8), "& digits misread", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text text(reinterpret_cast<const char*>(data), size);
  long double value = NumberValue(text);
  CheckSignAndSurroundings(text, value);
  CheckWholeNumber(text);
  CheckExponentLimits(text);
  CheckBasedNumber(text);
  return 0;
}
