// The cursor moves the renderer picks: the shortest sequence for each step,
// and the table of relative moves it reads them from.
#include "host/terminal/render/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "host/terminal/render/move_table.h"

namespace sweatly {
namespace {

TEST(CursorMovesTest, ShortestMove) {
  struct Case {
    int from_row, from_column, to_row, to_column;
    const char* sequence;
  };
  const Case cases[] = {
      {0, 0, 1, 1, "\x1b[H"},             // unknown: absolute, parameters of 1 left out
      {0, 0, 7, 1, "\x1b[7H"},            //
      {0, 0, 1, 9, "\x1b[;9H"},           //
      {0, 0, 7, 9, "\x1b[7;9H"},          //
      {5, 9, 5, 9, ""},                   // already there
      {5, 10, 5, 1, "\r"},                // carriage return
      {5, 10, 5, 9, "\b"},                // backspace
      {5, 10, 5, 7, "\b\b\b"},            // up to three backspaces
      {5, 20, 5, 16, "\x1b[4D"},          // then a counted move
      {5, 10, 5, 11, "\x1b[C"},           // one right
      {5, 10, 5, 15, "\x1b[5C"},          //
      {5, 70, 5, 8, "\x1b[8G"},           // to a column: shorter than 62 left
      {5, 10, 6, 10, "\n"},               // line feed (no carriage return: OPOST is off)
      {5, 10, 8, 10, "\n\n\n"},           // up to three line feeds
      {15, 10, 19, 10, "\x1b[4B"},        // then a counted move
      {20, 10, 5, 10, "\x1b[5d"},         // to a row
      {5, 10, 4, 10, "\x1bM"},            // one up: reverse index
      {15, 10, 13, 10, "\x1b[2A"},        //
      {5, 80, 6, 1, "\n\r"},              // the next row's start
      {5, 10, 6, 11, "\n\x1b[C"},         // one down and one right
      {3, 40, 17, 62, "\x1b[17;62H"},     // far: absolute
      {0, 0, 100, 120, "\x1b[100;120H"},  // three-digit row and column
      {0, 0, 1, 100, "\x1b[;100H"},       //
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorMove(c.from_row, c.from_column, c.to_row, c.to_column), c.sequence)
        << c.from_row << "," << c.from_column << " to " << c.to_row << "," << c.to_column;
  }
}

// The renderer composes a move from the table's two (or the absolute one
// where that is no longer): it must be the shortest move, for every pair of
// rows and every pair of columns, the cursor just past the last one included.
TEST(CursorMovesTest, TableMovesAreTheShortest) {
  const MoveTable table;
  const auto composed = [&](int from_row, int from_column, int to_row, int to_column) {
    const MoveTable::Move& vertical = table.Vertical(from_row, to_row);
    const MoveTable::Move& horizontal = table.Horizontal(from_column, to_column);
    if (CursorMovePlan::AbsoluteServes(size_t(vertical.size) + horizontal.size,
                                       table.AbsoluteSize(to_row, to_column))) {
      return CursorMove(0, 0, to_row, to_column);
    }
    return std::string(vertical.bytes.data(), vertical.size) +
           std::string(horizontal.bytes.data(), horizontal.size);
  };
  for (int from = 1; from <= 25; ++from) {
    for (int to = 1; to <= 25; ++to) {
      for (int column : {1, 2, 9, 10, 79, 80}) {
        ASSERT_EQ(composed(from, column, to, column == 80 ? 1 : column + 1),
                  CursorMove(from, column, to, column == 80 ? 1 : column + 1))
            << from << "," << column << " to row " << to;
      }
    }
  }
  for (int from = 1; from <= 81; ++from) {
    for (int to = 1; to <= 80; ++to) {
      for (int row : {1, 9, 10, 25}) {
        ASSERT_EQ(composed(row, from, row == 25 ? 24 : row + 1, to),
                  CursorMove(row, from, row == 25 ? 24 : row + 1, to))
            << "row " << row << ", column " << from << " to " << to;
        ASSERT_EQ(composed(row, from, row, to), CursorMove(row, from, row, to));
        ASSERT_EQ(table.AbsoluteSize(row, to), CursorMove(0, 0, row, to).size());
      }
    }
  }
  EXPECT_FALSE(MoveTable::Covers(0, 0, 1, 1));  // unknown: only an absolute move
  EXPECT_FALSE(MoveTable::Covers(1, 82, 1, 1));
  EXPECT_TRUE(MoveTable::Covers(25, 81, 25, 80));
}

// The size a counted sequence is weighed by before it is built.
TEST(CursorMoves, CountedSequenceSizeIsThatOfTheSequence) {
  const struct {
    int n;
    std::string_view sequence;
  } cases[] = {{1, "\x1b[X"},    {2, "\x1b[2X"},     {9, "\x1b[9X"},      {10, "\x1b[10X"},
               {99, "\x1b[99X"}, {100, "\x1b[100X"}, {1000, "\x1b[1000X"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CsiWithCount(c.n, 'X').View(), c.sequence) << c.n;
    EXPECT_EQ(CsiWithCountSize(c.n), c.sequence.size()) << c.n;
  }
}

}  // namespace
}  // namespace sweatly
