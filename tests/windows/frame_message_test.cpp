// FrameMessage: the six positions and the default, centring with Floor,
// the frame's colours, and the stops for no window and for columns off the screen.
#include "windows/frame_message.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "tests/support/test_console.h"
#include "windows/open_window.h"

namespace sweatly {
namespace {

// A console with windows opened on it.
struct Frame {
  // Takes plain ints so that the tables need no casts. Yellow (14) on blue (1) makes the attribute
  // 0x1E that the tests below look for.
  void Open(int top, int left, int height, int width) {
    OpenWindow(t.console, static_cast<int16_t>(top), static_cast<int16_t>(left),
               static_cast<int16_t>(height), static_cast<int16_t>(width), kYellow, kBlue,
               kDoubleLine, windows);
  }
  void Message(int position, const std::string& text) {
    FrameMessage(t.console, static_cast<int16_t>(position), text, windows);
  }
  // Empty when the message was written without a stop, so callers assert it before reading the
  // number.
  std::optional<ErrorStop> MessageStopping(int position, const std::string& text) {
    return CatchErrorStop([&] { Message(position, text); });
  }

  TestConsole t;
  // OpenWindow records each window here and FrameMessage reads the latest record back, so both
  // must be given the same stack.
  WindowStack windows;
};

// Inheriting Frame lets a test call Open and Message directly on its own console, while the table
// test makes a new Frame for each case.
class FrameMessageTest : public ::testing::Test, public Frame {};

// With the window at column 10 and 20 wide, left text starts at 10 + 1 = 11, right text of length
// n at 10 + 19 - n, and centred text at 10 + floor((20 - n) / 2). So "abcd" lands at 11, 25 and
// 18. Positions outside 1 to 6 act as 1.
TEST_F(FrameMessageTest, PlacesTheTextByPosition) {
  struct Case {
    int position;
    std::string text;
    int row;
    int column;
  };
  // The window: rows 3-8, columns 10-29 (width 20).
  const Case cases[] = {
      {1, "abcd", 3, 11},
      {2, "abcd", 3, 18},
      {3, "abcd", 3, 25},
      {4, "abcd", 8, 11},
      {5, "abcd", 8, 18},
      {6, "abcd", 8, 25},
      {0, "abcd", 3, 11},
      {7, "abcd", 3, 11},
      {-1, "abcd", 3, 11},
      {2, "abcde", 3, 17},  // spare column on the right
      {2, std::string(18, 'w'), 3, 11},
      {3, std::string(18, 'w'), 3, 11},  // width - 2
      {5, std::string(25, 'n'), 8, 7},   // floor(-5 / 2) = -3: left of the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " " + c.text);
    Frame f;
    f.Open(1, 1, 24, 80);  // the last window opened is the one that counts
    f.Open(3, 10, 6, 20);
    f.Message(c.position, c.text);
    const int length = static_cast<int>(c.text.size());
    EXPECT_EQ(f.t.TextAt(c.row, c.column, length), c.text);
    // Catches text that starts a column too early, which the runs of one repeated letter would
    // otherwise hide.
    EXPECT_NE(f.t.TextAt(c.row, c.column - 1, 1), c.text.substr(0, 1));
    EXPECT_EQ(f.t.console.Screen().row, c.row);
    EXPECT_EQ(f.t.console.Screen().column, c.column + length);
    // The two windows take 24 * 80 + 2 and 6 * 20 + 2 entries, and a message must leave the top
    // where it was.
    EXPECT_EQ(f.windows.screen_save_top, 1922 + 122);
  }
}

TEST_F(FrameMessageTest, TakesTheColorsOfTheTopLeftCornerWithBorder0) {
  Open(3, 10, 6, 20);
  // Colours unlike the window's, so the checks fail if the message keeps the current ones or the
  // magenta border.
  t.console.SetColor(kGreen, kCyan, kMagenta);
  Message(5, "abc");
  EXPECT_EQ(t.AttributeAt(8, 18), 0x1E);
  EXPECT_EQ(t.console.Screen().attribute, 0x1E);
  EXPECT_EQ(t.console.Screen().border, 0);

  // Repainting the corner changes the colours of every later message.
  t.PutCell(3, 10, Cell{t.console.Screen().At(3, 10).code, 0x4A});
  Message(5, "def");
  EXPECT_EQ(t.AttributeAt(8, 18), 0x4A);
  // Column 20 holds the last of the three letters, so the whole text has the new colour and not
  // just its start.
  EXPECT_EQ(t.AttributeAt(8, 20), 0x4A);
  // A blinking corner gives the blinking colour.
  t.PutCell(3, 10, Cell{t.console.Screen().At(3, 10).code, 0x9E});
  Message(2, "ghi");
  EXPECT_EQ(t.AttributeAt(3, 18), 0x9E);
}

// In an 80-column window the 33-character question starts at 1 + floor(47 / 2) = 24, and the
// 50-character title at 1 + 15 = 16.
TEST_F(FrameMessageTest, MainWindowMessagesLandWhereTheCalculatorNeedsThem) {
  Open(1, 1, 24, 80);
  Message(5, "[ Do Another Calculation? <Y/N> ]");
  EXPECT_EQ(t.TextAt(24, 24, 33), "[ Do Another Calculation? <Y/N> ]");
  // Index 22 is column 23, just left of the text, where the double line (205) must survive. The
  // cast is needed because char may be signed.
  EXPECT_EQ(static_cast<uint8_t>(t.Row(24)[22]), 205);
  Message(2, std::string(50, 'b'));
  EXPECT_EQ(t.TextAt(1, 16, 50), std::string(50, 'b'));
  EXPECT_EQ(static_cast<uint8_t>(t.Row(1)[14]), 205);
  EXPECT_EQ(static_cast<uint8_t>(t.Row(1)[65]), 205);
}

TEST_F(FrameMessageTest, EmptyTextOnlySetsColorsAndMovesTheCursor) {
  Open(3, 10, 6, 20);
  const ScreenState before = t.console.Screen();
  t.console.SetColor(kGreen, kCyan, kMagenta);
  Message(2, "");
  EXPECT_EQ(t.console.Screen().cells, before.cells);
  EXPECT_EQ(t.console.Screen().attribute, 0x1E);
  EXPECT_EQ(t.console.Screen().border, 0);
  EXPECT_EQ(t.console.Screen().row, 3);
  // Centring a length of 0 gives 10 + 20 / 2 = 20.
  EXPECT_EQ(t.console.Screen().column, 20);
}

// A record ends in two words and entries count from 1, so a top of 0 or 1 can't hold a window.
TEST_F(FrameMessageTest, NoWindowIsError9) {
  for (int16_t top : {0, 1}) {
    windows.screen_save_top = top;
    const auto stop = MessageStopping(2, "x");
    ASSERT_TRUE(stop) << top;
    EXPECT_EQ(stop->number, kErrorIndexOutOfRange);
  }
}

TEST_F(FrameMessageTest, ColumnOffTheScreenIsError5) {
  Open(3, 1, 6, 10);
  // 1 + floor((10 - 13) / 2) = 1 - 2 = -1; rounding toward zero would give column 0 instead.
  auto stop = MessageStopping(2, std::string(13, 'x'));  // column -1
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIllegalArgument);
  Open(3, 80, 3, 1);
  stop = MessageStopping(1, "x");  // column 81
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIllegalArgument);
}

}  // namespace
}  // namespace sweatly
