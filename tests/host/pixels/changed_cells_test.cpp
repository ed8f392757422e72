// The cells a picture host draws again after a Present: among the marked
// ones those that changed, and the cursor's cells before and after.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/pixels/pixel_renderer.h"

namespace sweatly {
namespace {

using Cells = std::vector<std::pair<int, int>>;

TEST(ChangedCells, OnlyMarkedCellsThatChangeAndTheCursorsCells) {
  ScreenState shown;
  shown.cursor_visible = true;
  shown.display_row = 5;
  shown.display_column = 5;
  shown.changes.Clear();

  ScreenState same = shown;
  EXPECT_EQ(ChangedCells(shown, same), Cells{});

  ScreenState written = shown;
  written.At(3, 10) = Cell{'a', 7};
  written.At(3, 12) = Cell{'b', 7};
  written.changes.Mark(3, 9, 13);    // 9, 11 and 13 are marked but unchanged
  written.At(20, 1) = Cell{'c', 7};  // changed, not marked: not looked at
  EXPECT_EQ(ChangedCells(shown, written), (Cells{{3, 10}, {3, 12}}));

  ScreenState moved = shown;
  moved.display_row = 7;
  moved.display_column = 1;
  EXPECT_EQ(ChangedCells(shown, moved), (Cells{{5, 5}, {7, 1}}));

  ScreenState hidden = shown;
  hidden.cursor_visible = false;
  hidden.changes.Mark(5, 1, 80);  // the cursor's cell among marked ones: once
  EXPECT_EQ(ChangedCells(shown, hidden), (Cells{{5, 5}}));
}

}  // namespace
}  // namespace sweatly
