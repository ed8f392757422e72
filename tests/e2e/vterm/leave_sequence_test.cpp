// Giving the terminal back to a terminal that ignores the alternate screen
// (GNU screen by default, and this emulator): the last picture must not stay
// under the shell's prompt.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal/render/renderer.h"
#include "host/terminal/sequences.h"
#include "tests/e2e/vterm/emulator.h"

namespace sweatly {
namespace {

using testing::Emulator;

TEST(LeaveSequenceTest, ClearsInTheTerminalsOwnColorsWithoutTheAlternateScreen) {
  Emulator emulator(24, 80, true);
  ScreenState screen;
  for (Cell& cell : screen.cells) cell = {'#', 0x1E};  // yellow on blue everywhere
  Renderer renderer({ColorMode::kPalette256, GlyphMode::kUnicode, true});
  std::string out(sequence::kAlternateScreen);
  out += sequence::kScreenModes;
  renderer.Frame(screen, out);
  emulator.Feed(out);
  ASSERT_EQ(emulator.GlyphAt(12, 40), U'#');
  emulator.Feed(sequence::kLeaveSequence);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const VTermScreenCell cell = emulator.CellAt(row, column);
      ASSERT_EQ(emulator.GlyphAt(row, column), U' ') << row << "," << column;
      ASSERT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << row << "," << column;
    }
  }
  EXPECT_TRUE(emulator.CursorVisible());
  EXPECT_EQ(emulator.CursorRow(), 1);
  EXPECT_EQ(emulator.CursorColumn(), 1);
}

}  // namespace
}  // namespace sweatly
