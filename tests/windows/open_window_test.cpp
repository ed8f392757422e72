// OpenWindow: what it saves and in which entries, the frame it draws in
// each style and size, and where it stops the program.
#include "windows/open_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// Checks OpenWindow through the two things it changes, the screen and the stack of saved windows.
// A window's record is its covered cells row by row, then left * 256 + width, then top * 256 +
// height, and screen_save_top is the number of the last entry used. Tests usually fill the screen
// with a pattern, copy it, open a window, and compare the saved entries with the copy and the
// screen with the expected frame. The order of work matters in the failure cases: the save comes
// first, then the colours, then the drawing, so each kind of stop leaves a different part done.
class OpenWindowTest : public ::testing::Test {
 protected:
  // Every cell gets a code and an attribute of its own; the cursor and the
  // colours go back to where a fresh console has them.
  static void FillScreen(TestConsole& on) {
    for (int row = 1; row <= ScreenState::kRows; ++row) {
      for (int column = 1; column <= ScreenState::kColumns; ++column) {
        // Codes run from 33 to 122, so no cell is blank, and attributes stay below 128, so none
        // blinks. Neighbouring cells differ, which shows up a save that is shifted by a row or a
        // column.
        on.PutCell(row, column,
                   Cell{static_cast<uint8_t>(33 + (row * 80 + column) % 90),
                        static_cast<uint8_t>((row + column) % 128)});
      }
    }
    on.console.SetCursor(1, 1);
    on.console.SetColor(kLightGray, kBlack);
  }
  void FillScreen() { FillScreen(t); }
  // The attribute is the high byte and the code the low byte of a signed word, so a blinking cell
  // (attribute 128 or more) comes out negative: 0x9E42 is -25022.
  static int16_t CellWord(const Cell& cell) {
    return static_cast<int16_t>(static_cast<uint16_t>(cell.attribute << 8 | cell.code));
  }
  void Open(int top, int left, int height, int width, int style = kSingleLine) {
    OpenWindow(t.console, static_cast<int16_t>(top), static_cast<int16_t>(left),
               static_cast<int16_t>(height), static_cast<int16_t>(width), kYellow, kBlue,
               static_cast<int16_t>(style), windows);
  }
  // Gives the error the window stopped with, or empty when it opened.
  std::optional<ErrorStop> OpenStopping(int top, int left, int height, int width) {
    return CatchErrorStop([&] { Open(top, left, height, width); });
  }

  TestConsole t;
  WindowStack windows;
};

// 0x70 * 256 + 65 = 28737. With 0x8F the word is 36673, which as a signed 16-bit value is 36673 -
// 65536 = -28863.
TEST_F(OpenWindowTest, ReadScreenCellGivesTheCellWordAndLeavesTheCursorThere) {
  t.PutCell(4, 9, Cell{65, 0x70});
  t.PutCell(4, 10, Cell{65, 0x8F});
  EXPECT_EQ(ReadScreenCell(t.console, 4, 9), 28737);
  EXPECT_EQ(ReadScreenCell(t.console, 4, 10), -28863);
  EXPECT_EQ(t.console.Screen().display_row, 4);
  EXPECT_EQ(t.console.Screen().display_column, 10);
}

TEST_F(OpenWindowTest, SavesEveryCoveredCellBeforeDrawing) {
  FillScreen();
  t.PutCell(6, 12, Cell{66, 0x9E});  // blinking
  const ScreenState before = t.console.Screen();
  // Starting at 100 instead of 0 shows that entries are placed relative to the current top.
  windows.screen_save_top = 100;
  Open(5, 10, 4, 6);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 6; ++j) {
      // Window row i and column j go to entry i * 6 + j + 1 past the old top, so the 24 cells fill
      // 101 to 124 and the two geometry words follow at 125 and 126.
      EXPECT_EQ(windows.screen_save.At(100 + i * 6 + j + 1), CellWord(before.At(5 + i, 10 + j)))
          << i << "," << j;
    }
  }
  // The blinking cell at row 6, column 12 is window row 1, column 2, hence entry 109.
  EXPECT_EQ(windows.screen_save.At(100 + 6 + 2 + 1), static_cast<int16_t>(0x9E42));
  EXPECT_LT(windows.screen_save.At(100 + 6 + 2 + 1), 0);
  EXPECT_EQ(windows.screen_save.At(125), 10 * 256 + 6);
  EXPECT_EQ(windows.screen_save.At(126), 5 * 256 + 4);
  EXPECT_EQ(windows.screen_save_top, 126);
  EXPECT_EQ(windows.screen_save.At(100), 0);  // nothing before its record
  EXPECT_EQ(windows.screen_save.At(127), 0);

  // A second window saves the first one's frame and moves the top on.
  const ScreenState framed = t.console.Screen();
  Open(6, 12, 2, 3);
  // Row 6, column 12 lies inside the first window, so the saved word must be the cell that window
  // left there and not the original pattern.
  EXPECT_EQ(windows.screen_save.At(127), CellWord(framed.At(6, 12)));
  EXPECT_EQ(windows.screen_save.At(133), 12 * 256 + 3);
  EXPECT_EQ(windows.screen_save.At(134), 6 * 256 + 2);
  EXPECT_EQ(windows.screen_save_top, 134);
}

// 24 * 80 = 1920 cells come first, then 1 * 256 + 80 = 336 and 1 * 256 + 24 = 280.
TEST_F(OpenWindowTest, MainWindowCoversRows1To24Only) {
  FillScreen();
  const ScreenState before = t.console.Screen();
  Open(1, 1, 24, 80);
  EXPECT_EQ(windows.screen_save.At(1), CellWord(before.At(1, 1)));
  EXPECT_EQ(windows.screen_save.At(1920), CellWord(before.At(24, 80)));
  EXPECT_EQ(windows.screen_save.At(1921), 336);
  EXPECT_EQ(windows.screen_save.At(1922), 280);
  EXPECT_EQ(windows.screen_save_top, 1922);
  EXPECT_EQ(t.Row(1), char(218) + std::string(78, char(196)) + char(191));
  EXPECT_EQ(t.Row(24), char(192) + std::string(78, char(196)) + char(217));
  EXPECT_EQ(t.Row(25), RowText(before, 25));  // neither drawn nor scrolled
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(t.AttributeAt(25, column), before.At(25, column).attribute);
  }
}

// Only styles 1 and 2 have line pieces; 0, 3 and -1 all draw a frame of spaces, which still clears
// the cells and colours them.
TEST_F(OpenWindowTest, EachStyleDrawsItsPiecesAndClearsTheInside) {
  struct Case {
    int style;
    std::string pieces;  // top-left, edge, top-right, side, bottom-left, bottom-right
  };
  const auto codes = [](std::initializer_list<int> list) {
    std::string text;
    for (int code : list) text += static_cast<char>(code);
    return text;
  };
  const Case cases[] = {
      {0, codes({32, 32, 32, 32, 32, 32})},       {1, codes({218, 196, 191, 179, 192, 217})},
      {2, codes({201, 205, 187, 186, 200, 188})}, {3, codes({32, 32, 32, 32, 32, 32})},
      {-1, codes({32, 32, 32, 32, 32, 32})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TestConsole fresh;
    // The fixture's console gets the same pattern but no window, so it serves as the reference for
    // the columns just outside the frame.
    FillScreen();
    WindowStack stack;
    FillScreen(fresh);
    OpenWindow(fresh.console, 3, 10, 4, 5, kYellow, kBlue, static_cast<int16_t>(c.style), stack);
    const std::string& p = c.pieces;
    const std::string middle = p.substr(3, 1) + "   " + p.substr(3, 1);
    // The same edge piece p[1] is used for the top and the bottom row.
    EXPECT_EQ(fresh.TextAt(3, 10, 5), p.substr(0, 1) + std::string(3, p[1]) + p.substr(2, 1));
    EXPECT_EQ(fresh.TextAt(4, 10, 5), middle);
    EXPECT_EQ(fresh.TextAt(5, 10, 5), middle);
    EXPECT_EQ(fresh.TextAt(6, 10, 5), p.substr(4, 1) + std::string(3, p[1]) + p.substr(5, 1));
    for (int row = 3; row <= 6; ++row) {
      for (int column = 10; column <= 14; ++column) {
        EXPECT_EQ(fresh.AttributeAt(row, column), 0x1E) << row << "," << column;
      }
      // Columns 9 and 15 border the window's columns 10 to 14 and must keep both code and
      // attribute.
      EXPECT_EQ(fresh.console.Screen().At(row, 9), t.console.Screen().At(row, 9));
      EXPECT_EQ(fresh.console.Screen().At(row, 15), t.console.Screen().At(row, 15));
    }
    EXPECT_EQ(fresh.console.Screen().attribute, 0x1E);  // the colours stay set
    EXPECT_FALSE(fresh.console.Screen().cursor_visible);
  }
}

// When a cell is in several places of the frame at once, top goes before bottom and left before
// right. A 1x1 window is therefore just the top-left corner, a single row has no bottom pieces,
// and a single column has no right ones.
TEST_F(OpenWindowTest, SmallWindowsUseTheFirstMatchingPiece) {
  struct Case {
    int height;
    int width;
    std::vector<std::string> rows;
  };
  const std::string h(3, char(196));
  const Case cases[] = {
      {1, 1, {std::string(1, char(218))}},
      {1, 5, {char(218) + h + char(191)}},
      {3, 1, {std::string(1, char(218)), std::string(1, char(179)), std::string(1, char(192))}},
      {2, 5, {char(218) + h + char(191), char(192) + h + char(217)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + "x" + std::to_string(c.width));
    TestConsole fresh;
    WindowStack stack;
    fresh.console.SetColor(kLightGray, kBlack);
    OpenWindow(fresh.console, 8, 20, static_cast<int16_t>(c.height), static_cast<int16_t>(c.width),
               kLightGray, kBlack, kSingleLine, stack);
    for (int i = 0; i < c.height; ++i) {
      // Reads one column more on each side, so a piece drawn outside the width would show.
      EXPECT_EQ(fresh.TextAt(8 + i, 19, c.width + 2), " " + c.rows[i] + " ");
    }
    // The row below must stay blank, which proves that no bottom edge is added to a window of
    // height 1.
    EXPECT_EQ(fresh.Row(8 + c.height), std::string(80, ' '));
    EXPECT_EQ(stack.screen_save_top, c.height * c.width + 2);
  }
}

// No cells are saved, but each call still adds its two geometry words, so two calls move the top
// to 4.
TEST_F(OpenWindowTest, HeightOrWidthBelowOneDrawsNothingButRecordsTheWindow) {
  FillScreen();
  const ScreenState before = t.console.Screen();
  Open(5, 5, 0, 10);
  Open(5, 5, 3, -1);
  EXPECT_EQ(windows.screen_save_top, 4);
  EXPECT_EQ(windows.screen_save.At(1), 5 * 256 + 10);
  EXPECT_EQ(windows.screen_save.At(2), 5 * 256 + 0);
  // The word is a plain sum, so a width of -1 borrows from the left column's byte: 1280 - 1 =
  // 1279.
  EXPECT_EQ(windows.screen_save.At(3), 5 * 256 - 1);
  EXPECT_EQ(windows.screen_save.At(4), 5 * 256 + 3);
  EXPECT_EQ(t.console.Screen().cells, before.cells);
  // The colours are set even though nothing is drawn with them.
  EXPECT_EQ(t.console.Screen().attribute, 0x1E);
}

// Both windows write to column 80, and the second one also to the last cell of the screen. Row 1
// would change if such a write moved the cursor on and scrolled.
TEST_F(OpenWindowTest, RightEdgeInColumn80DrawsWithoutScrolling) {
  FillScreen();
  const std::string row1 = t.Row(1);
  Open(20, 70, 5, 11);  // rows 20-24, columns 70-80
  Open(22, 75, 4, 6);   // rows 22-25, columns 75-80
  EXPECT_EQ(t.Row(1), row1);
  // The second window's side has replaced the first window's bottom-right corner here.
  EXPECT_EQ(static_cast<uint8_t>(t.Row(24)[79]), 179);
  EXPECT_EQ(static_cast<uint8_t>(t.Row(25)[79]), 217);
  EXPECT_EQ(static_cast<uint8_t>(t.Row(20)[79]), 191);
}

TEST_F(OpenWindowTest, FullBufferIsError9WithEarlierEntriesKept) {
  FillScreen();
  const ScreenState before = t.console.Screen();
  // The record needs 12 + 2 = 14 entries but only 3991 to 4000 are left, so ten cells are stored
  // and the eleventh stops the program.
  windows.screen_save_top = 3990;
  const auto stop = OpenStopping(2, 3, 3, 4);  // 12 cells and 2 words from entry 3991
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIndexOutOfRange);
  // The top moves only after a complete record, so the stack still ends at the last whole window.
  EXPECT_EQ(windows.screen_save_top, 3990);
  for (int i = 0; i < 10; ++i) {
    // The window is 4 wide, so i / 4 is the row and i % 4 the column of the i-th saved cell.
    EXPECT_EQ(windows.screen_save.At(3991 + i), CellWord(before.At(2 + i / 4, 3 + i % 4))) << i;
  }
  EXPECT_EQ(t.console.Screen().cells, before.cells);

  // 3986 + 14 = 4000, the last entry there is.
  windows.screen_save_top = 3986;  // exactly fills the buffer
  EXPECT_FALSE(OpenStopping(2, 3, 3, 4));
  EXPECT_EQ(windows.screen_save_top, 4000);
  EXPECT_EQ(windows.screen_save.At(4000), 2 * 256 + 3);
}

// 128 * 256 = 32768 is one more than a signed 16-bit word holds, so a top or left of 128
// overflows. 127 * 256 + 1 = 32513 still fits, and those windows stop only because the cell is off
// the screen.
TEST_F(OpenWindowTest, GeometryOutsideTheWordsOrTheScreenStopsTheProgram) {
  struct Case {
    int top, left, height, width;
    int error;
  };
  const Case cases[] = {
      {128, 1, 1, 1, kErrorOverflow},        {1, 128, 1, 1, kErrorOverflow},
      {127, 1, 1, 1, kErrorIllegalArgument}, {1, 127, 1, 1, kErrorIllegalArgument},
      {1, 1, 1, 81, kErrorIllegalArgument},
  };
  for (const Case& c : cases) {
    TestConsole fresh;
    WindowStack stack;
    const ScreenState before = fresh.console.Screen();
    const auto stop = CatchErrorStop([&] {
      OpenWindow(fresh.console, static_cast<int16_t>(c.top), static_cast<int16_t>(c.left),
                 static_cast<int16_t>(c.height), static_cast<int16_t>(c.width), kYellow, kBlue,
                 kSingleLine, stack);
    });
    ASSERT_TRUE(stop) << c.top << "," << c.left;
    EXPECT_EQ(stop->number, c.error) << c.top << "," << c.left;
    // An overflow leaves both the screen and the top untouched, unlike the stops for cells off the
    // screen.
    if (c.error == kErrorOverflow) {
      EXPECT_EQ(fresh.console.Screen().cells, before.cells);
      EXPECT_EQ(stack.screen_save_top, 0);
    }
  }
  // Drawing stops at the first cell off the screen, the cells before it drawn.
  const auto stop = OpenStopping(23, 1, 4, 3);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIllegalArgument);
  // 4 * 3 + 2 = 14: the record is complete, including the row 26 that doesn't exist, before
  // drawing begins.
  EXPECT_EQ(windows.screen_save_top, 14);
  // The right side in row 25 is the last cell drawn before row 26 stops the program.
  EXPECT_EQ(static_cast<uint8_t>(t.Row(25)[2]), 179);
}

// A foreground of 32 is refused only when the colours are set. By then the 3 * 3 + 2 = 11 entries
// are recorded, but row 2 is still blank because no frame has been drawn.
TEST_F(OpenWindowTest, InvalidColorsAreError5AfterTheSave) {
  const auto stop = CatchErrorStop([&] { OpenWindow(t.console, 2, 2, 3, 3, 32, 0, 1, windows); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIllegalArgument);
  EXPECT_EQ(windows.screen_save_top, 11);
  EXPECT_EQ(t.Row(2), std::string(80, ' '));
}

}  // namespace
}  // namespace sweatly
