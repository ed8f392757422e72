// The pixel renderer: each cell's pixels are the font's bits in the
// attribute's palette colours, with the ninth-column rule, blinking and the
// underline cursor.
#include "host/pixels/pixel_renderer.h"

#include <gtest/gtest.h>

#include "host/pixels/font/cp437_font.h"

namespace sweatly {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kBrown = 0xAA5500;
constexpr uint32_t kLightGray = 0xAAAAAA;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xAA0000;

class PixelRendererTest : public ::testing::Test {
 protected:
  const Cp437Font& font = BuiltInFont();
  ScreenState screen;
  Picture picture;

  void Put(int row, int column, uint8_t code, uint8_t attribute) {
    screen.At(row, column) = {code, attribute};
  }
  void Render(BlinkPhase phase = {}) { RenderScreen(screen, font, phase, picture); }
  // The pixel at x (0-8), line (0-15) of a cell.
  uint32_t PixelOf(int row, int column, int x, int line) const {
    return picture.At((column - 1) * 9 + x, (row - 1) * 16 + line);
  }
  // The cell shows exactly the glyph's bits, its ninth column as given.
  ::testing::AssertionResult ShowsGlyph(int row, int column, uint8_t code, uint32_t foreground,
                                        uint32_t background, bool ninth_repeats) const {
    for (int line = 0; line < 16; ++line) {
      const uint8_t bits = font[code][line];
      for (int x = 0; x < 9; ++x) {
        const bool lit = x < 8 ? (bits >> (7 - x) & 1) : ninth_repeats && (bits & 1);
        const uint32_t wanted = lit ? foreground : background;
        if (PixelOf(row, column, x, line) != wanted) {
          return ::testing::AssertionFailure()
                 << "code " << int(code) << " pixel " << x << "," << line << " is " << std::hex
                 << PixelOf(row, column, x, line) << ", not " << wanted;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PixelRendererTest, EveryCodeInSeveralAttributesIsTheFontsBitsInThePalettesColors) {
  struct Colors {
    uint8_t attribute;
    uint32_t foreground, background;
  };
  const Colors kCases[] = {{0x07, kLightGray, kBlack},
                           {0x1F, kWhite, kBlue},
                           {0x6E, kYellow, kBrown},
                           {0x74, kRed, kLightGray}};
  for (const Colors& colors : kCases) {
    for (int code = 0; code < 256; ++code) {
      const int row = 1 + code / 80, column = 1 + code % 80;
      Put(row, column, uint8_t(code), colors.attribute);
    }
    Render();
    for (int code = 0; code < 256; ++code) {
      const bool line_drawing = code >= 0xC0 && code <= 0xDF;
      EXPECT_TRUE(ShowsGlyph(1 + code / 80, 1 + code % 80, uint8_t(code), colors.foreground,
                             colors.background, line_drawing))
          << "attribute " << int(colors.attribute);
    }
  }
}

TEST_F(PixelRendererTest, FramesJoinInTheNinthColumnAndLettersDoNot) {
  Put(1, 1, 0xCD, 0x07);  // double horizontal line: ninth column continues it
  Put(1, 2, 0xDB, 0x07);  // full block: no gap to the next cell
  Put(1, 3, 0xB3, 0x07);  // single vertical line, outside C0h-DFh: nothing in the ninth
  Put(1, 4, 'A', 0x07);
  Render();
  int ninth_lit = 0;
  for (int line = 0; line < 16; ++line) {
    if (PixelOf(1, 1, 8, line) == kLightGray) ++ninth_lit;
    EXPECT_EQ(PixelOf(1, 1, 8, line), PixelOf(1, 1, 7, line)) << line;
    EXPECT_EQ(PixelOf(1, 2, 8, line), kLightGray) << line;
    EXPECT_EQ(PixelOf(1, 3, 8, line), kBlack) << line;
    EXPECT_EQ(PixelOf(1, 4, 8, line), kBlack) << line;
  }
  EXPECT_EQ(ninth_lit, 2);  // the two lines of the double line
}

TEST_F(PixelRendererTest, BlinkingCellsShowTheirForegroundOnlyInTheOnHalf) {
  Put(2, 2, 0xDB, 0x9E);  // full block, blinking yellow on blue
  Put(2, 3, 0xDB, 0x1E);  // the same, not blinking
  Put(2, 4, ' ', 0xF0);   // bit 7 blinks: the background stays light gray, not white
  Render({.text_on = true});
  EXPECT_TRUE(ShowsGlyph(2, 2, 0xDB, kYellow, kBlue, true));
  EXPECT_EQ(PixelOf(2, 4, 0, 0), kLightGray);
  Render({.text_on = false});
  EXPECT_TRUE(ShowsGlyph(2, 2, ' ', kYellow, kBlue, false));  // background only
  EXPECT_TRUE(ShowsGlyph(2, 3, 0xDB, kYellow, kBlue, true));
  EXPECT_EQ(PixelOf(2, 4, 0, 0), kLightGray);
}

TEST_F(PixelRendererTest, TheCursorIsAnUnderlineInTheCellsForegroundWhileShownAndOn) {
  Put(5, 10, ' ', 0x70);  // black on light gray: the cursor is black
  Put(6, 10, 'x', 0x1E);
  screen.display_row = 5;
  screen.display_column = 10;
  const auto underline = [&](int row, int column, uint32_t color) {
    for (int line = 0; line < 16; ++line) {
      for (int x = 0; x < 9; ++x) {
        const bool cursor_line = line == 13 || line == 14;
        if (cursor_line != (PixelOf(row, column, x, line) == color)) return false;
      }
    }
    return true;
  };
  screen.cursor_visible = false;
  Render();
  EXPECT_TRUE(ShowsGlyph(5, 10, ' ', kBlack, kLightGray, false));  // hidden
  screen.cursor_visible = true;
  Render({.cursor_on = false});
  EXPECT_TRUE(ShowsGlyph(5, 10, ' ', kBlack, kLightGray, false));  // the off half
  Render({.cursor_on = true});
  EXPECT_TRUE(underline(5, 10, kBlack));
  screen.display_row = 6;  // moved: the old cell is plain again
  Render({.cursor_on = true});
  EXPECT_TRUE(ShowsGlyph(5, 10, ' ', kBlack, kLightGray, false));
  for (int x = 0; x < 9; ++x) EXPECT_EQ(PixelOf(6, 10, x, 13), kYellow) << x;
}

TEST_F(PixelRendererTest, OneCellDrawnAloneEqualsItInTheWholePicture) {
  Put(25, 80, 0xC9, 0x9F);
  screen.cursor_visible = true;
  screen.display_row = 25;
  screen.display_column = 80;
  for (const BlinkPhase phase : {BlinkPhase{true, true}, BlinkPhase{false, false}}) {
    const Picture whole = RenderScreen(screen, font, phase);
    Picture alone = RenderScreen(screen, font, {!phase.text_on, !phase.cursor_on});
    RenderCell(screen, font, phase, 25, 80, alone);
    EXPECT_EQ(alone, whole);
  }
}

}  // namespace
}  // namespace sweatly
