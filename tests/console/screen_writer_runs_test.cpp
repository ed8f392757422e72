// The writer's glyph-run stores against its one-character path: a text written
// whole stores the same cells, leaves the same cursor and rings the same
// bells as the same text written one character at a time, and its marks
// cover every changed cell and nothing it did not write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_writer.h"

namespace sweatly {
namespace {

// Row r holds code first + r - 1 in every cell, in the attribute; nothing
// is marked.
ScreenState Filled(uint8_t first = 'A', uint8_t attribute = 7) {
  ScreenState s;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    for (int column = 1; column <= ScreenState::kColumns; ++column)
      s.At(row, column) = Cell{static_cast<uint8_t>(first + row - 1), attribute};
  }
  s.changes.Clear();
  return s;
}

// Where a text starts: a cell, or the pending scroll after row 24 column 80.
struct Start {
  int row;
  int column;  // ScreenState::kPendingColumn for the pending scroll
};

struct Written {
  ScreenState screen;
  int bells;
};

Written Write(const Start& start, const std::string& text, bool whole,
              const ScreenState& screen = Filled()) {
  Written w{screen, 0};
  w.screen.attribute = 0x1E;
  w.screen.row = start.row;
  w.screen.column = start.column;
  screen::PreWrap(w.screen, text.size());
  if (whole) {
    w.bells = screen::WriteStraight(w.screen, text);
  } else {
    for (char c : text) w.bells += screen::WriteStraight(w.screen, std::string_view(&c, 1));
  }
  return w;
}

bool Marked(const ScreenState& s, int row, int column) {
  const ChangedSpan& span = s.changes.Row(row);
  return span.Any() && span.first <= column && column <= span.last;
}

// The texts: letters of every length from 1 to 40 and one longer than a row,
// the letters a row holds already with one other among them, and control
// codes, other codes below 32 (shown as glyphs) and codes above 127 at the
// start, inside and at the end of texts of a block's lengths.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  std::string letters;
  for (int length = 1; length <= 40; ++length) {
    letters += static_cast<char>('a' + length % 26);
    texts.push_back(letters);
  }
  texts.push_back(std::string(85, 'r'));
  texts.push_back(std::string(30, 'C') + "x" + std::string(5, 'C'));
  for (const char code : {'\a', '\t', '\n', '\v', '\f', '\r', '\x1c', '\x1d', '\x1e', '\x1f',
                          '\x01', '\x18', '\x1b', '\xb0', '\xff'}) {
    for (const std::size_t length : {1, 4, 7, 8, 15, 16, 17, 33}) {
      for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
        std::string text(length, 'k');
        text[at] = code;
        texts.push_back(text);
      }
    }
  }
  return texts;
}

TEST(WriterRuns, WholeTextsAndOneCharacterAtATimeAgree) {
  const Start starts[] = {{3, 1},   {3, 50},  {3, 73},
                          {3, 79},  {3, 80},  {24, 70},
                          {25, 75}, {25, 80}, {24, ScreenState::kPendingColumn}};
  for (const Start& start : starts) {
    for (const std::string& text : Texts()) {
      SCOPED_TRACE("row " + std::to_string(start.row) + " column " + std::to_string(start.column) +
                   ", text of " + std::to_string(text.size()) + " codes " +
                   testing::PrintToString(text));
      const Written whole = Write(start, text, true);
      const Written single = Write(start, text, false);
      ASSERT_EQ(whole.screen.cells, single.screen.cells);
      EXPECT_EQ(whole.screen.row, single.screen.row);
      EXPECT_EQ(whole.screen.column, single.screen.column);
      EXPECT_EQ(whole.bells, single.bells);
      // Single characters mark just the cells they change; a run may mark
      // its whole extent, but only cells it wrote: those that change when
      // every cell held something else and every row another code.
      const ScreenState before = Filled();
      const Written written = Write(start, text, false, Filled(0x81, 0x5A));
      for (int row = 1; row <= ScreenState::kRows; ++row) {
        for (int column = 1; column <= ScreenState::kColumns; ++column) {
          const bool changed = whole.screen.At(row, column) != before.At(row, column);
          const bool marked = Marked(whole.screen, row, column);
          ASSERT_TRUE(marked || !changed) << "changed, not marked: " << row << ":" << column;
          ASSERT_TRUE(!marked || Marked(written.screen, row, column))
              << "marked, not written: " << row << ":" << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace sweatly
