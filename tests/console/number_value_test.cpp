// NumberValue: decimal numbers with point and exponent, based whole numbers,
// the 18 significant digits and the limits of extended precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/values.h"

namespace sweatly {
namespace {

// Checks how NumberValue reads a number from the start of a text into a long double. Four tables
// feed one parameterized test, covering decimal forms, based whole numbers, the limit on
// significant digits and the ends of the range. Results are compared for exact equality, so
// fractions and very large values are written with the L suffix to avoid a first rounding to
// double. Values up to 9e4931 need a long double with a wider range than double.
struct ValueCase {
  std::string text;
  long double value;
};

// GoogleTest finds this function through the namespace of ValueCase, so it has to stay beside the
// type. A failure then shows the text in quotes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class NumberValueOf : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumberValueOf, ReadsTheNumberAtTheStart) {
  EXPECT_EQ(NumberValue(GetParam().text), GetParam().value);
}

// Leading blanks, tabs and line feeds are skipped, but not a carriage return. Reading stops at the
// first character that does not fit, and D works like E. An exponent without digits is ignored, so
// "2e+" is 2, and a blank after the sign gives 0.
INSTANTIATE_TEST_SUITE_P(
    Decimal, NumberValueOf,
    ::testing::Values(ValueCase{"  42", 42}, ValueCase{"42abc", 42}, ValueCase{"1 5", 1},
                      ValueCase{"-7", -7}, ValueCase{"3.5", 3.5}, ValueCase{".5", 0.5},
                      ValueCase{"1e3", 1000}, ValueCase{"", 0}, ValueCase{"abc", 0},
                      ValueCase{"-", 0}, ValueCase{"\t\n 12", 12}, ValueCase{"+8", 8},
                      ValueCase{"5.", 5}, ValueCase{"-.25", -0.25}, ValueCase{"1.5.5", 1.5},
                      ValueCase{".", 0}, ValueCase{"- 5", 0}, ValueCase{"1,5", 1},
                      ValueCase{"0012", 12}, ValueCase{"150 kg", 150}, ValueCase{"\r5", 0},
                      ValueCase{"1E+2", 100}, ValueCase{"25e-1", 2.5}, ValueCase{"1d2", 100},
                      ValueCase{"4D-1", 0.4L}, ValueCase{"2e", 2}, ValueCase{"2e+", 2},
                      ValueCase{"1e 3", 1}, ValueCase{"e5", 0}, ValueCase{".e5", 0},
                      ValueCase{"0e5000", 0}, ValueCase{"0.000", 0}, ValueCase{"12.5e1x", 125}));

// H is hexadecimal, O, Q or no letter octal, and B binary. The result is a signed 16-bit number:
// FFFF gives -1 and 8000 gives -32768. A value beyond 16 bits gives 0 instead of being cut, while
// leading zeros do no harm, as in &H0000FFFF. A sign before or after the prefix gives 0.
INSTANTIATE_TEST_SUITE_P(
    Based, NumberValueOf,
    ::testing::Values(ValueCase{"&H10", 16}, ValueCase{"&HFFFF", -1}, ValueCase{"&", 0},
                      ValueCase{"&h7fff", 32767}, ValueCase{"&H8000", -32768},
                      ValueCase{"&hFfFf", -1}, ValueCase{"&H10000", 0}, ValueCase{"&H0000FFFF", -1},
                      ValueCase{"&HG", 0}, ValueCase{"&H1G", 1}, ValueCase{"  &H10", 16},
                      ValueCase{"&O17", 15}, ValueCase{"&q17", 15}, ValueCase{"&17", 15},
                      ValueCase{"&8", 0}, ValueCase{"&o177777", -1}, ValueCase{"&O200000", 0},
                      ValueCase{"&B101", 5}, ValueCase{"&b2", 0},
                      ValueCase{"&B1111111111111111", -1}, ValueCase{"&B10000000000000000", 0},
                      ValueCase{"-&H10", 0}, ValueCase{"&H-1", 0}, ValueCase{"&ha", 10},
                      ValueCase{"&HAb", 171}, ValueCase{"&h9", 9}));

// Only the first 18 significant digits are used; leading zeros are not
// significant, and dropped digits before the point keep the magnitude.
INSTANTIATE_TEST_SUITE_P(
    SignificantDigits, NumberValueOf,
    ::testing::Values(ValueCase{"123456789012345678", 123456789012345678.0L},
                      ValueCase{"1234567890123456789", 1234567890123456780.0L},
                      ValueCase{"12345678901234567890.99", 12345678901234567800.0L},
                      ValueCase{"0.1234567890123456789", 0.123456789012345678L},
                      ValueCase{"000.0000000000000000001234567890123456789",
                                1.23456789012345678e-19L},
                      ValueCase{"1234567890123456789e-1", 123456789012345678.0L}));

// Expected whenever the magnitude is too large. 123e4930 has 3 digits before the point, and 3 +
// 4930 = 4933 reaches the limit; 0.9e4932 has none, so 4932 stays below it and the value is kept.
// At the small end 1e-4933 has magnitude 1 - 4933 = -4932 and is kept, while 1e-4934 reaches -4933
// and gives 0.
const long double kTwoTo127 = std::ldexp(1.0L, 127);

// At a decimal magnitude (point position plus exponent) of 4933 or more the
// value is 2^127 with the sign; at -4933 or less it is 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, NumberValueOf,
    ::testing::Values(ValueCase{"1e4932", kTwoTo127}, ValueCase{"-1e4932", -kTwoTo127},
                      ValueCase{"9e4931", 9e4931L}, ValueCase{"123e4930", kTwoTo127},
                      ValueCase{"0.9e4932", 9e4931L},
                      ValueCase{"10000000000000000000000e4911", kTwoTo127},
                      ValueCase{"10000000000000000000000e4909", 1e4931L},
                      ValueCase{"1e9999", kTwoTo127}, ValueCase{"1e99999", kTwoTo127},
                      ValueCase{"1e-4933", 1e-4933L}, ValueCase{"1e-4934", 0},
                      ValueCase{"0.01e-4931", 1e-4933L}, ValueCase{"0.001e-4931", 0},
                      ValueCase{"1e-99999", 0}, ValueCase{"1e+99999e5", kTwoTo127}));

TEST(NumberValue, ExponentAbove9999CountsAs9999) {
  // 10^-9999 and 10^-99999 both vanish, but with enough digits before the
  // point the capped exponent leaves a value.
  const std::string digits = "1" + std::string(9999 + 5, '0');  // 10^10004
  // 10^10004 times 10^-9999 is 10^5, the expected 100000.
  EXPECT_EQ(NumberValue(digits + "e-9999"), 100000);
  // Without the cap this would be 10^4; the next exponent does not even fit in 32 bits and still
  // counts as 9999.
  EXPECT_EQ(NumberValue(digits + "e-10000"), 100000);
  EXPECT_EQ(NumberValue(digits + "e-123456789012"), 100000);
}

TEST(NumberValue, NearestDecimalInExtendedPrecision) {
  EXPECT_EQ(NumberValue("0.1"), 0.1L);
  EXPECT_EQ(NumberValue("2.75e-3"), 2.75e-3L);
  // The result is rounded once more, to float, and must equal the literal that was rounded
  // directly.
  EXPECT_EQ(static_cast<float>(NumberValue("3.14159")), 3.14159f);
}

}  // namespace
}  // namespace sweatly
