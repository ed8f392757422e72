// WindowStack: a pushed record reads back as the geometry its two words
// hold, negative words included.
#include "windows/window_stack.h"

#include <gtest/gtest.h>

namespace sweatly {
namespace {

TEST(WindowStackTest, LastGivesBackThePushedGeometry) {
  struct Case {
    WindowGeometry pushed;
    WindowGeometry read;  // what the two words decode to
  };
  const Case cases[] = {
      {{1, 1, 24, 80}, {1, 1, 24, 80}},            // the main window
      {{127, 127, 15, 255}, {127, 127, 15, 255}},  // the largest top, left and width
      {{5, 5, 0, 10}, {5, 5, 0, 10}},              // no cells, still recorded
      {{5, 5, 3, -1}, {5, 4, 3, 255}},             // column word 1279
      {{-1, 2, 3, 4}, {-1, 2, 3, 4}},              // row word -253: the high byte rounds down
      {{-2, -3, 0, 0}, {-2, -3, 0, 0}},            // words -512 and -768
      {{3, 4, 300, 1}, {4, 4, 44, 1}},             // a height past a byte carries into the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pushed.top << "," << c.pushed.left << ","
                                      << c.pushed.height << "," << c.pushed.width);
    WindowStack stack;
    stack.screen_save_top = 7;
    int read = 0;
    stack.Push(c.pushed, [&](int16_t, int16_t) {
      ++read;
      return static_cast<int16_t>(-1);
    });
    const int cells =
        c.pushed.height > 0 && c.pushed.width > 0 ? c.pushed.height * c.pushed.width : 0;
    EXPECT_EQ(stack.screen_save_top, 7 + cells + 2);
    EXPECT_EQ(read, cells);
    const WindowGeometry last = stack.Last();
    EXPECT_EQ(last.top, c.read.top);
    EXPECT_EQ(last.left, c.read.left);
    EXPECT_EQ(last.height, c.read.height);
    EXPECT_EQ(last.width, c.read.width);
  }
}
}  // namespace
}  // namespace sweatly
