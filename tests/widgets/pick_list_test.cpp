// The pick list with the activity list's layout: frame, title, items,
// highlight bar, thumb, moves, the bell, and the limits that stop the program.
#include "widgets/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/activity_table.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

constexpr uint8_t kNormal = 0x07;
constexpr uint8_t kHighlight = 0x70;
// The calculator's list, rows 6-17 and columns 28-54, in the default
// colours: light gray on black, the highlight black on light gray.
constexpr PickListLayout kLayout{
    .top_row = 6, .left_column = 28, .visible_rows = 10, .list_width = 24};
const std::string kTitle = "[ Select Exersize ]";
const std::string kDown = ExtendedKey(scan::kDown);
const std::string kUp = ExtendedKey(scan::kUp);

std::vector<Text> Activities() {
  ActivityTable table;
  LoadActivityTable(table);
  return {table.names.begin(), table.names.end()};
}

struct ListRun {
  explicit ListRun(std::vector<Text> list = Activities()) : items(std::move(list)) {}

  // Pushes keys, then runs the list over the first count items.
  void Pick(const std::vector<std::string>& keys, int16_t count = 20,
            const PickListLayout& layout = kLayout, const Text& title = kTitle) {
    for (const std::string& key : keys) t.host.PushKey(key);
    selection = 99;
    PickList(t.console, layout, count, selection, title, items);
  }

  const Cell& At(int row, int column) const { return t.console.Screen().At(row, column); }
  // The 25 cells of an item row, columns 29-53.
  std::string ItemRow(int row) const { return t.TextAt(row, 29, 25); }
  std::string Padded(int item) const {
    const Text& text = items[item - 1];
    return text + std::string(25 - text.size(), ' ');
  }
  int ThumbRow() const {
    int found = 0;
    for (int row = 7; row <= 16; ++row) {
      if (At(row, 54).code == 177) {
        EXPECT_EQ(found, 0) << "a second thumb on row " << row;
        EXPECT_EQ(At(row, 54).attribute, kHighlight);
        found = row;
      } else {
        EXPECT_EQ(At(row, 54), (Cell{186, kNormal})) << row;
      }
    }
    return found;
  }
  // The highlighted item row; every other row is in the normal colours.
  int HighlightRow() const {
    int found = 0;
    for (int row = 7; row <= 16; ++row) {
      const uint8_t attribute = At(row, 29).attribute;
      for (int column = 29; column <= 53; ++column) {
        EXPECT_EQ(At(row, column).attribute, attribute) << row << "," << column;
      }
      if (attribute == kHighlight) found = row;
    }
    return found;
  }

  std::vector<Text> items;
  TestConsole t;
  int16_t selection = 0;
};

// A key and how many times it is pressed.
struct Press {
  std::string key;
  int times = 1;
};

std::vector<std::string> Keys(std::initializer_list<Press> presses) {
  std::vector<std::string> keys;
  for (const Press& press : presses) keys.insert(keys.end(), press.times, press.key);
  return keys;
}

TEST(PickListTest, DrawsTheFrameTitleAndFirstItems) {
  ListRun run;
  run.Pick({"\x1b"});
  EXPECT_EQ(run.selection, -1);
  const std::string edge(25, char(205));
  EXPECT_EQ(run.t.TextAt(6, 28, 27),
            char(201) + edge.substr(0, 3) + kTitle + edge.substr(0, 3) + char(25));
  EXPECT_EQ(run.t.TextAt(17, 28, 27), char(200) + edge + char(24));
  for (int column = 28; column <= 53; ++column) {
    EXPECT_EQ(run.At(6, column).attribute, kNormal) << column;
    EXPECT_EQ(run.At(17, column).attribute, kNormal) << column;
  }
  EXPECT_EQ(run.At(6, 54).attribute, kHighlight);  // both arrows in the highlight colours
  EXPECT_EQ(run.At(17, 54).attribute, kHighlight);
  for (int row = 7; row <= 16; ++row) {
    EXPECT_EQ(run.At(row, 28), (Cell{186, kNormal})) << row;
    EXPECT_EQ(run.ItemRow(row), run.Padded(row - 6)) << row;
  }
  EXPECT_EQ(run.HighlightRow(), 7);
  EXPECT_EQ(run.ThumbRow(), 7);
  EXPECT_EQ(run.At(6, 27).code, 32);  // nothing outside the frame
  EXPECT_EQ(run.At(6, 55).code, 32);
  EXPECT_EQ(run.At(18, 28).code, 32);
  EXPECT_FALSE(run.t.console.Screen().cursor_visible);
  EXPECT_EQ(run.t.console.Screen().attribute, kHighlight);
}

TEST(PickListTest, EnterPicksTheHighlightedItemAndEscCancels) {
  const std::pair<std::vector<std::string>, int16_t> cases[] = {
      {Keys({{"\r"}}), 1},
      {Keys({{kDown, 4}, {"\r"}}), 5},
      {Keys({{"`", 3}, {"~"}, {"\r"}}), 3},  // grave accent down, tilde up
      {Keys({{kDown, 25}, {"\r"}}), 20},
      {Keys({{kDown, 9}, {kUp}, {"\r"}}), 9},
      {Keys({{kDown, 7}, {"\x1b"}}), -1},
  };
  for (const auto& [keys, expected] : cases) {
    ListRun run;
    run.Pick(keys);
    EXPECT_EQ(run.selection, expected);
  }
}

TEST(PickListTest, ThumbFollowsTheShareOfTheList) {
  const int offsets[20] = {1, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8, 8, 9, 10, 10};
  for (int index = 1; index <= 20; ++index) {
    ListRun run;
    run.Pick(Keys({{kDown, index - 1}, {"\r"}}));
    EXPECT_EQ(run.ThumbRow(), 6 + offsets[index - 1]) << "selection " << index;
    EXPECT_EQ(run.selection, index);
  }
}

TEST(PickListTest, ScrollsOneItemAtATime) {
  ListRun down;
  down.Pick(Keys({{kDown, 10}, {"\r"}}));
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(down.ItemRow(row), down.Padded(row - 5));
  EXPECT_EQ(down.HighlightRow(), 16);
  EXPECT_EQ(down.ThumbRow(), 12);

  ListRun back;
  back.Pick(Keys({{kDown, 10}, {kUp}, {"\r"}}));
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(back.ItemRow(row), back.Padded(row - 5));
  EXPECT_EQ(back.HighlightRow(), 15);
  EXPECT_EQ(back.ThumbRow(), 11);
  EXPECT_EQ(back.selection, 10);

  // Back up past the top of the window: the list scrolls back one at a time.
  ListRun home;
  home.Pick(Keys({{kDown, 12}, {kUp, 12}, {"\r"}}));
  EXPECT_EQ(home.selection, 1);
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(home.ItemRow(row), home.Padded(row - 6));
  EXPECT_EQ(home.HighlightRow(), 7);
}

TEST(PickListTest, BellAtEitherEndAndNoWrap) {
  ListRun first;
  first.Pick({kUp, "~", "\r"});
  EXPECT_EQ(first.selection, 1);
  EXPECT_EQ(first.t.host.tones().size(), 2u);
  EXPECT_EQ(first.ItemRow(7), first.Padded(1));

  ListRun last;
  last.Pick(Keys({{kDown, 19}, {kDown}, {"`"}, {"\r"}}));
  EXPECT_EQ(last.selection, 20);
  EXPECT_EQ(last.t.host.tones().size(), 2u);
  EXPECT_EQ(last.ItemRow(16), last.Padded(20));
  EXPECT_EQ(last.HighlightRow(), 16);
}

// With the scroll column in column 80 and the thumb on row 24, the bell is
// written from a pending cursor and scrolls the screen: the list is painted
// again over the scrolled rows.
TEST(PickListTest, ABellThatScrollsTheScreenIsPaintedOver) {
  constexpr PickListLayout kCorner{
      .top_row = 14, .left_column = 54, .visible_rows = 10, .list_width = 24};
  ListRun run;
  run.Pick(Keys({{kDown, 9}, {kDown}, {"\r"}}), 10, kCorner);
  EXPECT_EQ(run.selection, 10);
  ASSERT_EQ(run.t.host.tones().size(), 1u);
  for (int item = 1; item <= 10; ++item) {
    EXPECT_EQ(run.t.TextAt(14 + item, 55, 25), run.Padded(item)) << "item " << item;
  }
  EXPECT_EQ(run.t.AttributeAt(24, 55), kHighlight);
  EXPECT_EQ(run.t.TextAt(14, 55, 25), run.Padded(1));  // moved up by the scroll
}

// The bell rings only for a move past an end, not for the move onto it.
TEST(PickListTest, BellOnlyPastAnEnd) {
  struct Case {
    int downs;  // to reach the item the move starts from
    std::string move;
    int16_t count;
    int16_t selection;
    size_t bells;
  };
  const Case cases[] = {
      {0, kUp, 20, 1, 1},     {1, kUp, 20, 1, 0},     {2, kUp, 20, 2, 0},
      {19, kDown, 20, 20, 1}, {18, kDown, 20, 20, 0}, {17, kDown, 20, 19, 0},
      {3, kDown, 4, 4, 1},    {2, kDown, 4, 4, 0},    {0, kDown, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.downs << " down, then "
                                      << (c.move == kUp ? "Up" : "Down") << " of " << c.count);
    ListRun run;
    run.Pick(Keys({{kDown, c.downs}, {c.move}, {"\r"}}), c.count);
    EXPECT_EQ(run.selection, c.selection);
    EXPECT_EQ(run.t.host.tones().size(), c.bells);
  }
}

TEST(PickListTest, OtherKeysRepaintUnchanged) {
  ListRun plain;
  plain.Pick({kDown, "\r"});
  ListRun run;
  run.Pick({kDown, ExtendedKey(scan::kLeft), ExtendedKey(scan::kRight), ExtendedKey(scan::kHome),
            ExtendedKey(scan::kEnd), ExtendedKey(scan::kPageUp), ExtendedKey(scan::kPageDown),
            ExtendedKey(scan::kF1), "a", "H", "P", "\t", " ", "\r"});
  EXPECT_EQ(run.selection, 2);
  EXPECT_EQ(run.t.console.Screen().cells, plain.t.console.Screen().cells);
  EXPECT_TRUE(run.t.host.tones().empty());
}

TEST(PickListTest, FewerItemsThanRowsLeaveBlankRowsAndNeverScroll) {
  ListRun run;
  run.Pick(Keys({{kDown, 5}, {"\r"}}), 4);
  EXPECT_EQ(run.selection, 4);
  EXPECT_EQ(run.t.host.tones().size(), 2u);
  for (int row = 7; row <= 10; ++row) EXPECT_EQ(run.ItemRow(row), run.Padded(row - 6));
  for (int row = 11; row <= 16; ++row) EXPECT_EQ(run.ItemRow(row), std::string(25, ' '));
  EXPECT_EQ(run.At(17, 28).code, 200);
  EXPECT_EQ(run.HighlightRow(), 10);
  EXPECT_EQ(run.ThumbRow(), 10);  // offset = selection index
}

TEST(PickListTest, TitleIsCentredWithTheHalfToEvenAndLeftOutWhenTooLong) {
  struct Case {
    int16_t left;
    int length;
    int column;  // 0: not written
  };
  const Case cases[] = {
      {28, 19, 32},  // 31.5 -> 32
      {29, 19, 32},  // 32.5 -> 32
      {28, 20, 31},  // list width - 4 still fits
      {28, 21, 0},   // list width - 3 does not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    PickListLayout layout = kLayout;
    layout.left_column = c.left;
    ListRun run;
    const std::string title(static_cast<std::size_t>(c.length), 'T');
    run.Pick({"\r"}, 20, layout, title);
    const std::string edge = run.t.TextAt(6, c.left + 1, 25);
    if (c.column == 0) {
      EXPECT_EQ(edge, std::string(25, char(205)));
    } else {
      EXPECT_EQ(run.t.TextAt(6, c.column, c.length), title);
      EXPECT_EQ(run.At(6, c.column - 1).code, 205);
      EXPECT_EQ(run.At(6, c.column + c.length).code, 205);
    }
  }
}

TEST(PickListTest, ItemOfListWidthPlusOneGetsNoFillAndALongerOneIsError5) {
  ListRun exact({std::string(25, 'x'), "short"});
  exact.Pick({"\r"}, 2);
  EXPECT_EQ(exact.ItemRow(7), std::string(25, 'x'));
  EXPECT_EQ(exact.At(7, 54).code, 177);

  ListRun longer({"short", std::string(26, 'x')});
  const auto stop = CatchErrorStop([&] { longer.Pick({"\r"}, 2); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorIllegalArgument);
}

TEST(PickListTest, FrameOffTheScreenIsError5) {
  PickListLayout low = kLayout;
  low.top_row = 20;  // bottom row 31
  PickListLayout wide = kLayout;
  wide.left_column = 60;  // scroll column 86
  for (const PickListLayout& layout : {low, wide}) {
    ListRun run;
    const auto stop = CatchErrorStop([&] { run.Pick({"\r"}, 20, layout); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->number, kErrorIllegalArgument);
  }
}

TEST(PickListTest, EmptyListStopsWithDivisionByZero) {
  // The thumb's share of an empty list is a division by zero.
  ListRun run;
  const auto stop = CatchErrorStop([&] { run.Pick({"\r"}, 0); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->number, kErrorDivisionByZero);
}

}  // namespace
}  // namespace sweatly
