// Colours, cursor placement, the display cursor, and reading cells back.
#include <gtest/gtest.h>

#include <ostream>

#include "console/colors.h"
#include "console/errors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// One colour pair and the attribute byte it must give: the foreground's low four bits stay in the
// low half, the background's low three bits go to bits 4-6, and a foreground of 16 or more sets
// bit 7. So 23 on 1 is 16 + 7 on 1, giving 80h + 10h + 07h = 97h.
struct ColorCase {
  int foreground, background;
  uint8_t attribute;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColorCase. The cast makes the attribute print as a number; a uint8_t would go out as a
// character.
void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << c.foreground << " on " << c.background << " gives attribute " << int(c.attribute);
}

class SetColorExamples : public ::testing::TestWithParam<ColorCase> {};

// The first call leaves F7h in force, so a bit that SetColor failed to clear would show in the
// result. The written cell is checked as well, because the attribute in force and the one stored
// with a character are separate values.
TEST_P(SetColorExamples, MakeTheAttributeByte) {
  TestConsole t;
  t.console.SetColor(kBlink + kLightGray, kLightGray);  // blink and a background to be replaced
  t.console.SetColor(GetParam().foreground, GetParam().background);
  EXPECT_EQ(t.console.Screen().attribute, GetParam().attribute);
  t.console.WriteText("x");
  EXPECT_EQ(t.AttributeAt(1, 1), GetParam().attribute);
}

// Backgrounds above 7 lose their top bit: 9 acts as 1, 15 as 7 and 8 as 0.
INSTANTIATE_TEST_SUITE_P(Examples, SetColorExamples,
                         ::testing::Values(ColorCase{7, 0, 0x07}, ColorCase{0, 7, 0x70},
                                           ColorCase{15, 1, 0x1F}, ColorCase{23, 1, 0x97},
                                           ColorCase{7, 9, 0x17}, ColorCase{7, 15, 0x77},
                                           ColorCase{31, 8, 0x8F}, ColorCase{16, 0, 0x80}));

TEST(SetColor, RefusesColorsOutOfRangeWithError5AtTheCall) {
  TestConsole t;
  // Each refusal names the place the caller gave.
  const std::pair<std::optional<ErrorStop>, ErrorPlace> stops[] = {
      {CatchErrorStop([&] { t.console.SetColor(32, 0, ErrorPlace::kPromptColors); }),
       ErrorPlace::kPromptColors},
      {CatchErrorStop([&] { t.console.SetColor(-1, 0, ErrorPlace::kResultColors); }),
       ErrorPlace::kResultColors},
      {CatchErrorStop([&] { t.console.SetColor(7, 16, ErrorPlace::kBoxColors); }),
       ErrorPlace::kBoxColors},
      {CatchErrorStop([&] { t.console.SetColor(7, -1, ErrorPlace::kListNormalColors); }),
       ErrorPlace::kListNormalColors},
      {CatchErrorStop([&] { t.console.SetColor(7, 0, 16, ErrorPlace::kStartColors); }),
       ErrorPlace::kStartColors},
      {CatchErrorStop([&] { t.console.SetColor(7, 0, -1); }), ErrorPlace::kNone},
  };
  // The stops were all caught while the array was being built; the loop only compares them. The
  // last row passes no place and so expects kNone.
  for (const auto& [stop, place] : stops) {
    ASSERT_TRUE(stop.has_value()) << static_cast<int>(place);
    EXPECT_EQ(stop->number, kErrorIllegalArgument);
    EXPECT_EQ(stop->place, static_cast<int>(place));
  }
}

// The colours are taken in order. 14 is applied over the blue background still in force, giving
// 1Eh, before 16 is refused; in the second call 32 is refused first, so the valid background 2
// never takes effect.
TEST(SetColor, AppliesAValidForegroundBeforeRefusingTheBackground) {
  TestConsole t;
  t.console.SetColor(kLightGray, kBlue);
  EXPECT_TRUE(CatchErrorStop([&] { t.console.SetColor(14, 16); }));
  EXPECT_EQ(t.console.Screen().attribute, 0x1E);
  EXPECT_TRUE(CatchErrorStop([&] { t.console.SetColor(32, 2); }));
  EXPECT_EQ(t.console.Screen().attribute, 0x1E);
}

TEST(SetColor, BorderChangesNoCell) {
  TestConsole t;
  t.console.WriteText("x");
  t.console.SetColor(kLightGray, kBlack, kRed);
  EXPECT_EQ(t.console.Screen().border, 4);
  EXPECT_EQ(t.console.Screen().At(1, 1), (Cell{'x', 0x07}));
  // The border is checked last: 2 on 0 is already in force as 02h when 16 is refused, and the
  // border keeps its 4.
  EXPECT_TRUE(CatchErrorStop([&] { t.console.SetColor(2, 0, 16); }));
  EXPECT_EQ(t.console.Screen().border, 4);
  EXPECT_EQ(t.console.Screen().attribute, 0x02);
}

TEST(SetCursor, AcceptsTheScreenAndRefusesAllElse) {
  TestConsole t;
  t.console.SetCursor(25, 80);
  EXPECT_EQ(t.console.Screen().row, 25);
  EXPECT_EQ(t.console.Screen().column, 80);
  // Some pairs have one valid half, such as row 1 with column 81. The cursor waits at 25,80 so
  // that a half-applied move would show.
  for (const auto& cell : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, 5}}) {
    const auto stop = CatchErrorStop([&] { t.console.SetCursor(cell.first, cell.second); });
    ASSERT_TRUE(stop) << cell.first << "," << cell.second;
    EXPECT_EQ(stop->number, kErrorIllegalArgument);
    EXPECT_EQ(t.console.Screen().row, 25);  // unchanged
    EXPECT_EQ(t.console.Screen().column, 80);
  }
}

TEST(CursorColumn, IsTheOutputColumnAnd1WhilePending) {
  TestConsole t;
  t.console.SetCursor(7, 33);
  EXPECT_EQ(t.console.CursorColumn(), 33);
  // Writing in the last column of row 24 leaves the line change pending, so the column reported is
  // the one where the next character will go.
  t.console.SetCursor(24, 80);
  t.console.WriteText("x");
  EXPECT_EQ(t.console.CursorColumn(), 1);
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh console, its display
// cursor hidden at 1,1. The display cursor is kept apart from the output cursor, which decides
// where text goes.
class DisplayCursor : public ::testing::Test {
 protected:
  void ExpectDisplayAt(int row, int column) {
    EXPECT_EQ(t.console.Screen().display_row, row);
    EXPECT_EQ(t.console.Screen().display_column, column);
  }
  TestConsole t;
};

TEST_F(DisplayCursor, StaysPutWhileHiddenAndFollowsWhileShown) {
  t.console.SetCursor(5, 5);
  t.console.WriteText("abc");
  ExpectDisplayAt(1, 1);
  // Showing the cursor moves it at once to the output position: three characters written from
  // column 5 leave that at column 8.
  t.console.ShowCursor(1);
  EXPECT_TRUE(t.console.Screen().cursor_visible);
  ExpectDisplayAt(5, 8);
  t.console.WriteText("de");
  ExpectDisplayAt(5, 10);
  t.console.NewLine();
  ExpectDisplayAt(6, 1);
  t.console.SetCursor(9, 9);
  ExpectDisplayAt(9, 9);
  t.console.ShowCursor(0);
  EXPECT_FALSE(t.console.Screen().cursor_visible);
  t.console.SetCursor(3, 3);
  ExpectDisplayAt(9, 9);
}

// CursorColumn reports 1 in this same state, but the display cursor does not run ahead to the next
// line.
TEST_F(DisplayCursor, StandsOnTheLastCellWhilePending) {
  t.console.ShowCursor(-1);
  t.console.SetCursor(24, 80);
  t.console.WriteText("x");
  ExpectDisplayAt(24, 80);
}

TEST_F(DisplayCursor, ReadCellMovesItOntoTheCellAndCharAtDoesNot) {
  t.console.ShowCursor(1);
  t.console.SetCursor(4, 4);
  t.console.ReadCell(10, 20);
  ExpectDisplayAt(10, 20);
  EXPECT_EQ(t.console.Screen().row, 4);  // the output cursor stays
  EXPECT_EQ(t.console.Screen().column, 4);
  t.console.CharAt(2, 2);
  ExpectDisplayAt(10, 20);
  // These are the colours already in force, so the call changes no attribute; it still brings the
  // display cursor back to the output position.
  t.console.SetColor(kLightGray, kBlack);  // the next operation puts it back
  ExpectDisplayAt(4, 4);
  t.console.ShowCursor(0);
  t.console.ReadCell(12, 2);  // moved even while hidden
  ExpectDisplayAt(12, 2);
}

TEST(ReadingCells, CharAtGivesTheCodeAndRefusesOffScreen) {
  TestConsole t;
  t.console.SetCursor(25, 80);
  t.console.WriteText("\xcd");
  // The code comes back as 0 to 255. Returned as a signed char, CDh would be -51.
  EXPECT_EQ(t.console.CharAt(25, 80), 205);
  EXPECT_EQ(t.console.CharAt(1, 1), 32);
  for (const auto& cell : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    const auto stop = CatchErrorStop([&] { t.console.CharAt(cell.first, cell.second); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->number, kErrorIllegalArgument);
  }
}

// The word has the attribute in its high byte and the character in its low byte, read as signed 16
// bits. 7041h is 28737; 8F41h is 36673, which becomes -28863 because blink sets the sign bit. The
// untouched third cell is a blank in 07h.
TEST(ReadingCells, ReadCellGivesTheSignedCellWord) {
  TestConsole t;
  t.console.SetColor(kBlack, kLightGray);
  t.console.WriteText("A");
  t.console.SetColor(kBlink + kWhite, kBlack);  // 8Fh
  t.console.WriteText("A");
  EXPECT_EQ(t.console.ReadCell(1, 1), 28737);
  EXPECT_EQ(t.console.ReadCell(1, 2), -28863);
  EXPECT_EQ(t.console.ReadCell(1, 3), 0x0720);
}

// Unlike CharAt, ReadCell raises no error off the screen, so a caller cannot tell such a 0 from a
// cell holding code 0 in attribute 0.
TEST(ReadingCells, ReadCellOffTheScreenReadsZeroAndLeavesTheCursor) {
  TestConsole t;
  for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, -5}}) {
    EXPECT_EQ(t.console.ReadCell(row, column), 0);
  }
  EXPECT_EQ(t.console.Screen().display_row, 1);
  EXPECT_EQ(t.console.Screen().display_column, 1);
}

}  // namespace
}  // namespace sweatly
