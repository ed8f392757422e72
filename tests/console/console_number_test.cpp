// WriteNumber: sign character, digits, trailing blank, written as one text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/errors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// Checks the text WriteNumber puts on the screen, the cursor it leaves and the values it refuses.
// Each table row pairs a value with its exact text, written at row 3, column 10 and read back from
// the cells. The plain tests cover a number near the right edge and non-finite values.
struct NumberCase {
  double value;
  const char* written;
};

class WriteNumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WriteNumberFormat, WritesSignDigitsAndABlank) {
  TestConsole t;
  t.console.SetCursor(3, 10);
  t.console.WriteNumber(GetParam().value);
  const std::string written = GetParam().written;
  // One cell beyond the text is read as well, so an extra character after the trailing blank would
  // show.
  EXPECT_EQ(t.TextAt(3, 10, static_cast<int>(written.size()) + 1), written + " ");
  EXPECT_EQ(t.console.CursorColumn(), 10 + static_cast<int>(written.size()));
}

// Zero and positive values get a blank where the minus would stand, and negative zero counts as
// zero. 1234.5678 is rounded to seven significant digits.
INSTANTIATE_TEST_SUITE_P(Values, WriteNumberFormat,
                         ::testing::Values(NumberCase{0, " 0 "}, NumberCase{5, " 5 "},
                                           NumberCase{-5, "-5 "}, NumberCase{123, " 123 "},
                                           NumberCase{32767, " 32767 "},
                                           NumberCase{-32768, "-32768 "}, NumberCase{-0.0, " 0 "},
                                           NumberCase{2.5, " 2.5 "},
                                           NumberCase{1234.5678, " 1234.568 "}));

TEST(WriteNumber, PreWrapsOnTheWholeLength) {
  TestConsole t;
  t.console.SetCursor(3, 74);
  t.console.WriteNumber(32767);  // 7 characters fit in 74-80
  EXPECT_EQ(t.TextAt(3, 74, 7), " 32767 ");
  t.console.SetCursor(5, 75);
  t.console.WriteNumber(-32768);  // 7 from 75 do not
  // From column 75 the text would end in column 81, so all of it moves and no sign stays behind.
  EXPECT_EQ(t.TextAt(5, 75, 6), "      ");
  EXPECT_EQ(t.TextAt(6, 1, 7), "-32768 ");
}

TEST(WriteNumber, RefusesNonFiniteValuesWithError6) {
  TestConsole t;
  for (const double value : {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::nan("")}) {
    const auto stop =
        CatchErrorStop([&] { t.console.WriteNumber(value, ErrorPlace::kResultNumber); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->number, kErrorOverflow);
    EXPECT_EQ(stop->place, static_cast<int>(ErrorPlace::kResultNumber));
  }
  // The refusal comes before any cell is written.
  EXPECT_EQ(t.Row(1), std::string(80, ' '));
}

}  // namespace
}  // namespace sweatly
