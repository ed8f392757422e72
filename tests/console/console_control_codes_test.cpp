// Control codes in written text: what they do to the cursor, that they
// store nothing, and that every other code is shown as a glyph.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/colors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// One control code with the cursor before and after it. The name becomes part of the GoogleTest
// test name, so it must be unique and hold only letters and digits.
struct MoveCase {
  const char* name;
  char code;
  int row, column;          // cursor before
  int end_row, end_column;  // cursor after
  bool scrolls;             // rows 1-24 moved up
};

class ControlCodeMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ControlCodeMoves, MoveTheCursorAndStoreNothing) {
  const MoveCase& c = GetParam();
  TestConsole t;
  t.FillRows();
  // This is a copy, taken after the rows are filled, so the later writing cannot change what the
  // cells are compared with.
  const ScreenState before = t.console.Screen();
  t.console.SetCursor(c.row, c.column);
  t.console.WriteText(std::string(1, c.code));
  EXPECT_EQ(t.console.Screen().row, c.end_row);
  EXPECT_EQ(t.console.Screen().column, c.end_column);
  // Row 1 starts with A and row 2 with B, so a B at the top means the rows moved up by one.
  EXPECT_EQ(t.Row(1)[0], c.scrolls ? 'B' : 'A');
  if (!c.scrolls) {
    EXPECT_EQ(t.console.Screen().cells, before.cells);
  }
  // Row 25 takes no part in scrolling, not even when the line feed is given on row 25 itself.
  EXPECT_EQ(t.Row(25), RowText(before, 25));
}

// The cursor moves stop at the edges and never scroll: right at 24,80 stays there, while a line
// feed on row 24 scrolls. Left and up can leave row 25 for row 24, but down and right do not enter
// it from row 24.
INSTANTIATE_TEST_SUITE_P(
    Codes, ControlCodeMoves,
    ::testing::Values(
        MoveCase{"BellStays", 7, 5, 10, 5, 10, false}, MoveCase{"LineFeed", 10, 5, 10, 6, 1, false},
        MoveCase{"LineFeedOnRow24Scrolls", 10, 24, 10, 24, 1, true},
        MoveCase{"LineFeedOnRow25Scrolls", 10, 25, 10, 24, 1, true},
        MoveCase{"ReturnIsANewLine", 13, 5, 10, 6, 1, false},
        MoveCase{"ReturnOnRow24Scrolls", 13, 24, 1, 24, 1, true},
        MoveCase{"Home", 11, 20, 30, 1, 1, false}, MoveCase{"Right", 28, 5, 10, 5, 11, false},
        MoveCase{"RightWrapsDown", 28, 23, 80, 24, 1, false},
        MoveCase{"RightStopsAtRow24End", 28, 24, 80, 24, 80, false},
        MoveCase{"RightStopsAtRow25End", 28, 25, 80, 25, 80, false},
        MoveCase{"Left", 29, 5, 10, 5, 9, false}, MoveCase{"LeftWrapsUp", 29, 5, 1, 4, 80, false},
        MoveCase{"LeftWrapsUpFromRow25", 29, 25, 1, 24, 80, false},
        MoveCase{"LeftStopsAtHome", 29, 1, 1, 1, 1, false}, MoveCase{"Up", 30, 5, 10, 4, 10, false},
        MoveCase{"UpStopsAtRow1", 30, 1, 10, 1, 10, false},
        MoveCase{"UpFromRow25", 30, 25, 10, 24, 10, false},
        MoveCase{"Down", 31, 5, 10, 6, 10, false},
        MoveCase{"DownStopsAtRow24", 31, 24, 10, 24, 10, false},
        MoveCase{"DownStopsAtRow25", 31, 25, 10, 25, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Stops lie at columns 1, 9, 17 and so on to 73. From 12 the next is 17; from 73 it would be 81,
// past the edge, so the tab ends at column 1 of the next row.
struct TabCase {
  int column;  // cursor before, on row 5
  int end_row, end_column;
};

void PrintTo(const TabCase& c, std::ostream* os) {
  *os << "tab from 5," << c.column << " to " << c.end_row << "," << c.end_column;
}

class TabStops : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabStops, BlankUpToTheNextStopInTheCurrentAttribute) {
  const TabCase& c = GetParam();
  TestConsole t;
  t.console.SetCursor(5, 1);
  t.console.WriteText(std::string(80, 'x'));
  t.console.SetCursor(5, c.column);
  t.console.SetColor(kYellow, kBlue);
  t.console.WriteText("\t");
  EXPECT_EQ(t.console.Screen().row, c.end_row);
  EXPECT_EQ(t.console.Screen().column, c.end_column);
  // When the tab leaves row 5, the blanks run through column 80, so 81 serves as the end that is
  // not included.
  const int stop = c.end_row == 5 ? c.end_column : 81;
  for (int column = 1; column <= 80; ++column) {
    const bool blanked = column >= c.column && column < stop;
    EXPECT_EQ(t.console.Screen().At(5, column), blanked ? (Cell{32, 0x1E}) : (Cell{'x', 0x07}))
        << "column " << column;
  }
}

// A tab on a stop still moves: 9 goes to 17, not to itself.
INSTANTIATE_TEST_SUITE_P(Columns, TabStops,
                         ::testing::Values(TabCase{1, 5, 9}, TabCase{8, 5, 9}, TabCase{9, 5, 17},
                                           TabCase{12, 5, 17}, TabCase{72, 5, 73},
                                           TabCase{73, 6, 1}, TabCase{80, 6, 1}));

// The first tab blanks columns 73-80 and fills the row, yet "top" is still on row 1. The second
// tab carries out the scroll, which drops "top", then blanks columns 1-8 of the new row 24, so z
// lands in column 9.
TEST(ControlCodes, TabEndingRow24LeavesTheScrollPending) {
  TestConsole t;
  t.console.SetCursor(1, 1);
  t.console.WriteText("top");
  t.console.SetCursor(24, 73);
  t.console.WriteText("\t");
  EXPECT_TRUE(t.console.Screen().Pending());
  EXPECT_EQ(t.TextAt(1, 1, 3), "top");
  t.console.WriteText("\tz");  // more follows the tab: the scroll is done on the way
  EXPECT_EQ(t.TextAt(1, 1, 3), "   ");
  EXPECT_EQ(t.TextAt(24, 1, 9), "        z");
}

TEST(ControlCodes, FormFeedClearsTheScreenAndWritingGoesOn) {
  TestConsole t;
  t.console.SetCursor(25, 1);
  t.console.WriteText("old");
  t.console.SetCursor(10, 10);
  t.console.SetColor(kBlack, kLightGray);
  // The literal is split because b is a hex digit and would be read as part of the escape. The
  // clear uses the colours in force, reaches row 25 and homes the cursor, so b is stored at 1,1.
  t.console.WriteText(
      "a\x0c"
      "b");
  EXPECT_EQ(t.console.Screen().At(1, 1), (Cell{'b', 0x70}));
  EXPECT_EQ(t.console.Screen().At(10, 10), (Cell{32, 0x70}));
  EXPECT_EQ(t.console.Screen().At(25, 1), (Cell{32, 0x70}));
  EXPECT_EQ(t.console.Screen().column, 2);
}

TEST(ControlCodes, MovesInsideATextPlaceTheFollowingCharacters) {
  TestConsole t;
  t.console.SetCursor(5, 5);
  // After "ab" the cursor is at column 7; two lefts put c over a at column 5. Down from 5,6 places
  // d at 6,6, and two ups from 6,7 place e at 4,7.
  t.console.WriteText(
      "ab\x1d\x1d"
      "c\x1f"
      "d\x1e\x1e"
      "e");
  EXPECT_EQ(t.TextAt(5, 5, 2), "cb");
  EXPECT_EQ(t.TextAt(6, 6, 1), "d");
  EXPECT_EQ(t.TextAt(4, 7, 1), "e");
}

TEST(ControlCodes, EveryOtherCodeIsStoredAsAGlyph) {
  TestConsole t;
  std::string shown;
  for (int code = 0; code < 256; ++code) {
    const bool control = code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
    if (!control) shown += static_cast<char>(code);
  }
  // Ten of the 256 codes are controls: 7, 9 to 13 and 28 to 31. The 246 left fill three rows of 80
  // and six cells of row 4, so the cursor ends at column 7.
  ASSERT_EQ(shown.size(), 246u);
  t.console.SetCursor(1, 1);
  t.console.WriteText(shown);
  std::string stored;
  for (int row = 1; row <= 4; ++row) stored += t.Row(row);
  EXPECT_EQ(stored.substr(0, shown.size()), shown);
  EXPECT_EQ(t.console.Screen().row, 4);
  EXPECT_EQ(t.console.Screen().column, 7);
}

TEST(ControlCodes, ArrowAndShadeCodesAreShown) {
  TestConsole t;
  t.console.WriteText("\x18\x19\xb1");
  EXPECT_EQ(t.TextAt(1, 1, 3), "\x18\x19\xb1");
}

}  // namespace
}  // namespace sweatly
