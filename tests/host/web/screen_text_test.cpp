// The screen as text for reading aloud and copying: code page 437 glyphs in
// UTF-8, the blanks at the ends of rows left out.
#include "host/web/screen_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sweatly {
namespace {

TEST(ScreenText, RowsAreTheirGlyphsInUtf8WithoutTrailingBlanks) {
  ScreenState screen;
  const uint8_t frame[] = {0xC9, 0xCD, 0xBB};  // a double frame's corner and line
  for (int i = 0; i < 3; ++i) screen.At(1, 5 + i).code = frame[i];
  screen.At(2, 1).code = 'A';
  screen.At(2, 3).code = 0;  // shows as a blank
  screen.At(2, 4).code = 'B';
  screen.At(2, 6).code = 0;       // a trailing blank too
  screen.At(25, 80).code = 0x18;  // the upwards arrow
  EXPECT_EQ(RowText(screen, 1), "    \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
  EXPECT_EQ(RowText(screen, 2), "A  B");
  EXPECT_EQ(RowText(screen, 3), "");
  const std::string text = ScreenText(screen);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), ScreenState::kRows - 1);
  EXPECT_TRUE(text.ends_with("\n" + std::string(79, ' ') + "\xE2\x86\x91")) << text;
}

}  // namespace
}  // namespace sweatly
