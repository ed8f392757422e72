// The pixel hosts' screen: after any run of presents and blinks its picture
// is the renderer's picture of the last screen at the phase it shows, and
// it names the cells it drew again and whether a character changed.
#include "host/pixels/pixel_screen.h"

#include <gtest/gtest.h>

#include <chrono>

#include "host/pixels/pixel_renderer.h"

namespace sweatly {
namespace {

using std::chrono::milliseconds;

constexpr SteadyTime kStart = SteadyTime{} + std::chrono::hours(1);
constexpr uint8_t kBlinking = 0x80 | 0x1E;  // yellow on blue, blinking

class PixelScreenTest : public ::testing::Test {
 protected:
  const Cp437Font& font = BuiltInFont();
  PixelScreen pixels{font, kStart, kStart};
  ScreenState screen;

  PixelScreen::Changes Put(int row, int column, Cell cell) {
    screen.At(row, column) = cell;
    screen.changes.Mark(row, column, column);
    const PixelScreen::Changes changes = pixels.Present(screen);
    screen.changes.Clear();
    return changes;
  }
  // The picture is the renderer's at the phase at time.
  bool ShowsScreenAt(SteadyTime time) const {
    return pixels.picture() == RenderScreen(screen, font, BlinkPhaseAt(time - kStart));
  }
};

TEST_F(PixelScreenTest, APresentDrawsTheCellsThatChangedAndSaysWhetherTextDid) {
  EXPECT_TRUE(ShowsScreenAt(kStart));
  PixelScreen::Changes changes = Put(3, 10, Cell{'a', 7});
  EXPECT_EQ(changes.cells, (PixelScreen::Cells{{3, 10}}));
  EXPECT_TRUE(changes.text_changed);
  changes = Put(3, 10, Cell{'a', 0x1E});  // a colour alone
  EXPECT_EQ(changes.cells.size(), 1u);
  EXPECT_FALSE(changes.text_changed);
  changes = Put(3, 10, Cell{'a', 0x1E});  // marked, the same: nothing to draw
  EXPECT_TRUE(changes.cells.empty());
  screen.cursor_visible = true;
  screen.display_row = 7, screen.display_column = 2;
  changes = pixels.Present(screen);
  EXPECT_EQ(changes.cells, (PixelScreen::Cells{{7, 2}}));
  EXPECT_FALSE(changes.text_changed);
  EXPECT_TRUE(ShowsScreenAt(kStart));
}

TEST_F(PixelScreenTest, ABlinkDrawsTheBlinkingCellsAndTheCursorAtTheNewPhase) {
  EXPECT_EQ(pixels.NextBlink(kStart), std::nullopt);  // nothing blinks, no cursor
  Put(5, 5, Cell{'X', kBlinking});
  screen.cursor_visible = true;
  screen.display_row = 9, screen.display_column = 9;
  pixels.Present(screen);
  const std::optional<SteadyTime> cursor_change = pixels.NextBlink(kStart);
  ASSERT_TRUE(cursor_change);
  EXPECT_EQ(pixels.Blink(*cursor_change - milliseconds(1)), PixelScreen::Cells{});
  EXPECT_EQ(pixels.Blink(*cursor_change), (PixelScreen::Cells{{9, 9}}));  // the cursor alone
  EXPECT_TRUE(ShowsScreenAt(*cursor_change));
  const SteadyTime text_change = *pixels.NextBlink(*cursor_change);
  EXPECT_EQ(pixels.Blink(text_change), (PixelScreen::Cells{{5, 5}, {9, 9}}));
  EXPECT_TRUE(ShowsScreenAt(text_change));
  EXPECT_EQ(pixels.Blink(text_change), PixelScreen::Cells{});  // the same phase: nothing
}

}  // namespace
}  // namespace sweatly
