// The cursor moves the renderer picks: the shortest sequence for each step,
// and the sizes it weighs them by.
#include "host/terminal/render/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(CursorMoveBytes(c.from_row, c.from_column, c.to_row, c.to_column), c.sequence)
        << c.from_row << "," << c.from_column << " to " << c.to_row << "," << c.to_column;
  }
}

// The renderer weighs a move by its size before it writes it (against
// writing the cells over): the size must be that of the bytes, and no move
// may be longer than the absolute one, for every pair of rows and columns,
// the cursor just past the last column included.
TEST(CursorMovesTest, SizeIsThatOfTheBytesAndNeverAboveTheAbsoluteMove) {
  for (int from_row = 1; from_row <= 25; ++from_row) {
    for (int to_row = 1; to_row <= 25; ++to_row) {
      for (int from_column = 1; from_column <= 81; ++from_column) {
        for (int to_column = 1; to_column <= 80; ++to_column) {
          const CursorMove move = CursorMove::Shortest(from_row, from_column, to_row, to_column);
          std::string bytes;
          move.AppendTo(bytes);
          ASSERT_EQ(move.size(), bytes.size())
              << from_row << "," << from_column << " to " << to_row << "," << to_column;
          ASSERT_LE(bytes.size(), CursorMoveBytes(0, 0, to_row, to_column).size());
        }
      }
    }
  }
}

// The size a counted sequence is weighed by before it is built.
TEST(CursorMoves, CountedSequenceSizeIsThatOfTheSequence) {
  const struct {
    int n;
    std::string_view sequence;
  } cases[] = {{1, "\x1b[X"},    {2, "\x1b[2X"},     {9, "\x1b[9X"},      {10, "\x1b[10X"},
               {99, "\x1b[99X"}, {100, "\x1b[100X"}, {1000, "\x1b[1000X"}};
  for (const auto& c : cases) {
    std::string bytes;
    AppendCsiWithCount(c.n, 'X', bytes);
    EXPECT_EQ(bytes, c.sequence) << c.n;
    EXPECT_EQ(CsiWithCountSize(c.n), c.sequence.size()) << c.n;
  }
}

}  // namespace
}  // namespace sweatly
