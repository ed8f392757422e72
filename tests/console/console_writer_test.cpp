// The text writer: pre-wrap, wrapping, the pending scroll at the bottom,
// scrolling of rows 1-24 only, and NewLine.
#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// Checks where the console puts text and how it moves the cursor and scrolls, by reading the live
// screen after each call. A text of up to 80 characters that does not fit in the rest of its row
// starts on the next one, while a longer text starts where the cursor is. Only rows 1 to 24
// scroll. Filling the last cell of row 24 or 25 leaves a pending scroll, which the next write or
// NewLine carries out and SetCursor drops.
class WriterTest : public ::testing::Test {
 protected:
  void ExpectCursor(int row, int column) {
    EXPECT_EQ(t.console.Screen().row, row);
    EXPECT_EQ(t.console.Screen().column, column);
  }
  static std::string Repeat(int count, char c) { return std::string(count, c); }

  TestConsole t;
};

TEST_F(WriterTest, FullRowMovesToNextRowAndNewLineLeavesOneEmpty) {
  t.console.SetCursor(10, 1);
  t.console.WriteText(Repeat(80, 'x'));
  EXPECT_EQ(t.Row(10), Repeat(80, 'x'));
  // The cursor has already moved on when the row is full, so the NewLine that follows leaves row
  // 11 empty.
  ExpectCursor(11, 1);
  t.console.NewLine();
  EXPECT_EQ(t.Row(11), Repeat(80, ' '));
  ExpectCursor(12, 1);
}

TEST_F(WriterTest, ShortTextThatWouldOverrunStartsOnNextRow) {
  t.console.SetCursor(5, 75);
  // Ten characters from column 75 would end in column 84, past the edge, so row 5 stays blank.
  t.console.WriteText("0123456789");
  EXPECT_EQ(t.Row(5), Repeat(80, ' '));
  EXPECT_EQ(t.TextAt(6, 1, 11), "0123456789 ");
  ExpectCursor(6, 11);
}

TEST_F(WriterTest, TextThatJustFitsIsNotMoved) {
  t.console.SetCursor(5, 71);
  // Ten characters from column 71 end exactly in column 80, so nothing moves.
  t.console.WriteText("0123456789");
  EXPECT_EQ(t.TextAt(5, 71, 10), "0123456789");
  ExpectCursor(6, 1);
}

TEST_F(WriterTest, TextLongerThanARowIsNeverMoved) {
  t.console.SetCursor(5, 75);
  std::string text;
  // The 90 codes run from 33 to 122 without a repeat, so any character in the wrong place shows.
  // Six fit on row 5, 80 on row 6 and four on row 7.
  for (int i = 0; i < 90; ++i) text += static_cast<char>('!' + i);
  t.console.WriteText(text);
  EXPECT_EQ(t.TextAt(5, 75, 6), text.substr(0, 6));
  EXPECT_EQ(t.Row(6), text.substr(6, 80));
  EXPECT_EQ(t.TextAt(7, 1, 5), text.substr(86, 4) + " ");
  ExpectCursor(7, 5);
}

TEST_F(WriterTest, ControlCodesCountTowardsPreWrapLength) {
  t.console.SetCursor(5, 78);
  t.console.WriteText("ab\x07");  // 3 characters from column 78 fit exactly
  EXPECT_EQ(t.TextAt(5, 78, 2), "ab");
  t.console.SetCursor(5, 79);
  // The bell takes no cell, and "cd" alone would fit in columns 79 and 80, but the bell still
  // counts as the third character.
  t.console.WriteText("cd\x07");  // 3 from column 79 do not
  EXPECT_EQ(t.TextAt(6, 1, 2), "cd");
}

TEST_F(WriterTest, LastCellOfRow24IsPendingUntilTheNextWrite) {
  t.FillRows();
  t.console.SetCursor(24, 80);
  t.console.WriteText("z");
  EXPECT_EQ(t.Row(1), Repeat(80, 'A'));  // nothing scrolled yet
  EXPECT_TRUE(t.console.Screen().Pending());
  // While the scroll is pending, CursorColumn gives 1, although the stored column is
  // kPendingColumn.
  EXPECT_EQ(t.console.CursorColumn(), 1);
  t.console.WriteText("next");
  EXPECT_EQ(t.Row(1), Repeat(80, 'B'));
  // The scroll comes before the new text, so the finished row with the z is already on row 23.
  EXPECT_EQ(t.Row(23), Repeat(79, 'X') + "z");
  EXPECT_EQ(t.Row(24), "next" + Repeat(76, ' '));
  EXPECT_EQ(t.Row(25), Repeat(79, 'Y') + " ");
  ExpectCursor(24, 5);
}

TEST_F(WriterTest, SetCursorEndsThePendingStateWithoutScrolling) {
  t.FillRows();
  t.console.SetCursor(24, 80);
  t.console.WriteText("z");
  t.console.SetCursor(3, 3);
  t.console.WriteText("q");
  EXPECT_EQ(t.Row(1), Repeat(80, 'A'));
  EXPECT_EQ(t.Row(24), Repeat(79, 'X') + "z");
  ExpectCursor(3, 4);
}

TEST_F(WriterTest, NewLineWhilePendingScrollsTwice) {
  t.FillRows();
  t.console.SetCursor(24, 80);
  t.console.WriteText("z");
  // The pending scroll is carried out first, then the one for the new line itself, which leaves
  // rows 23 and 24 empty.
  t.console.NewLine();
  EXPECT_EQ(t.Row(1), Repeat(80, 'C'));
  EXPECT_EQ(t.Row(22), Repeat(79, 'X') + "z");
  EXPECT_EQ(t.Row(23), Repeat(80, ' '));
  EXPECT_EQ(t.Row(24), Repeat(80, ' '));
  ExpectCursor(24, 1);
}

TEST_F(WriterTest, Row25NeverScrollsAndWrapsOntoRow24) {
  t.FillRows();
  t.console.SetCursor(25, 78);
  // Being longer than a row, the text starts at column 78. One scroll follows the 3 characters on
  // row 25 and another the full row 24, so the A and B rows are lost.
  t.console.WriteText(Repeat(85, 'r'));  // 3 on row 25, then 80 on row 24, then 2
  EXPECT_EQ(t.Row(25), Repeat(77, 'Y') + "rrr");
  EXPECT_EQ(t.Row(1), Repeat(80, 'C'));  // two scrolls
  EXPECT_EQ(t.Row(23), Repeat(80, 'r'));
  EXPECT_EQ(t.Row(24), "rr" + Repeat(78, ' '));
  ExpectCursor(24, 3);
}

TEST_F(WriterTest, TextEndingOnRow25Column80IsPending) {
  t.FillRows();
  t.console.SetCursor(25, 80);
  t.console.WriteText("e");
  EXPECT_EQ(t.Row(1), Repeat(80, 'A'));
  EXPECT_TRUE(t.console.Screen().Pending());
  // The pending state is kept on row 24 even when the text ended on row 25.
  ExpectCursor(24, ScreenState::kPendingColumn);
}

TEST_F(WriterTest, NewLineOnRow25ScrollsRows1To24) {
  t.FillRows();
  t.console.SetCursor(25, 5);
  t.console.NewLine();
  EXPECT_EQ(t.Row(1), Repeat(80, 'B'));
  EXPECT_EQ(t.Row(24), Repeat(80, ' '));
  EXPECT_EQ(t.Row(25), Repeat(79, 'Y') + " ");
  ExpectCursor(24, 1);
}

TEST_F(WriterTest, ScrollBlanksRow24InTheCurrentAttribute) {
  t.console.SetCursor(24, 1);
  t.console.SetColor(kYellow, kBlue);
  t.console.NewLine();
  for (int column : {1, 80}) {
    // The background is the high hex digit and the foreground the low one: blue 1 and yellow 14
    // give 0x1E. Row 25 takes no part in the scroll and keeps 0x07.
    EXPECT_EQ(t.console.Screen().At(24, column), (Cell{32, 0x1E}));
    EXPECT_EQ(t.console.Screen().At(25, column), (Cell{32, 0x07}));
  }
}

TEST_F(WriterTest, ClearScreenBlanksAllCellsInTheCurrentAttribute) {
  t.FillRows();
  t.console.SetColor(kBlack, kLightGray);
  t.console.ClearScreen();
  // Unlike a scroll, clearing covers row 25 too; black on light gray is 0x70.
  for (const Cell& cell : t.console.Screen().cells) ASSERT_EQ(cell, (Cell{32, 0x70}));
  ExpectCursor(1, 1);
}

TEST_F(WriterTest, WritesUseTheCurrentAttribute) {
  t.console.SetColor(kWhite, kBlue);
  t.console.WriteText("a");
  t.console.SetColor(kRed, kBlack);
  t.console.WriteText("b");
  // A change of color affects later writes only, so the first letter keeps its white on blue.
  EXPECT_EQ(t.AttributeAt(1, 1), 0x1F);
  EXPECT_EQ(t.AttributeAt(1, 2), 0x04);
}

}  // namespace
}  // namespace sweatly
