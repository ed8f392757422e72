// The input field on the program's three-cell weight field: every key in
// both modes, the INS indicator, and what the field hands back.
#include "widgets/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

constexpr int kRow = 3;
constexpr int kFirst = 26;  // right after "Your Current Weight: " at column 5
// The area is three cells wide because the text handed in has three characters; the layout gives
// no width.
constexpr int kLast = 28;
const std::string kPrompt = "Your Current Weight: ";
// The weight field as the calculator lays it out, in the default colours:
// black on light gray to edit, light gray on black around it.
constexpr InputFieldLayout kWeightField{.row = kRow, .column = 5};
// A field on row 10 whose base colours differ from the screen's.
constexpr InputFieldLayout kYellowBaseField{
    .row = 10, .column = 5, .base_foreground = kYellow, .base_background = kBlue};

// An extended key's text is two bytes, the first of them zero; Keys below relies on that to tell
// it from typed characters.
const std::string kLeft = ExtendedKey(scan::kLeft);
const std::string kRight = ExtendedKey(scan::kRight);
const std::string kHome = ExtendedKey(scan::kHome);
const std::string kEnd = ExtendedKey(scan::kEnd);
const std::string kDel = ExtendedKey(scan::kDelete);
const std::string kIns = ExtendedKey(scan::kInsert);
const std::string kUp = ExtendedKey(scan::kUp);
const std::string kDown = ExtendedKey(scan::kDown);
const std::string kBackspace = "\b";
const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

struct FieldRun {
  // Runs the field with keys (each a key text) and the text given.
  void Edit(const std::vector<std::string>& keys, std::string entry = "   ") {
    // The whole script is queued first, since InputField returns only on an exit key; a script
    // must therefore end with one.
    for (const std::string& key : keys) t.host.PushKey(key);
    text = std::move(entry);
    t.console.SetColor(kLightGray, kBlack);
    InputField(t.console, kWeightField, kPrompt, text, exit_key);
  }
  // Read from the screen and not from text, because the two differ after Esc, Up and Down.
  std::string Cells() const { return t.TextAt(kRow, kFirst, kLast - kFirst + 1); }

  TestConsole t;
  std::string text;
  int16_t exit_key = 0;
};

// Each script ends with the exit key; characters are typed one key each.
struct KeyCase {
  const char* name;
  std::vector<std::string> keys;
  std::string cells;  // the edit area on return
  // Typing in the last cell leaves the cursor there, so it is at most kLast.
  int cursor;         // cursor column on return
  // Enter and Esc give their character codes, 13 and 27; Up and Down give their scan codes, 72 and
  // 80.
  int16_t exit_key;
  // Equal to cells after Enter. After the other exit keys it is still the three blanks passed in,
  // as only Enter copies the area back.
  std::string text;  // the text handed back
};

// Splits typed text into one key per character and keeps extended keys whole: {"150", kEnter}
// becomes the four keys 1, 5, 0 and Enter.
std::vector<std::string> Keys(std::initializer_list<std::string> pieces) {
  std::vector<std::string> keys;
  for (const std::string& piece : pieces) {
    if (piece.size() == 2 && piece[0] == '\0') {
      keys.push_back(piece);
    } else {
      for (char c : piece) keys.push_back(std::string(1, c));
    }
  }
  return keys;
}

class InputFieldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InputFieldKeys, EditsTheAreaAndReturns) {
  const KeyCase& c = GetParam();
  FieldRun run;
  run.Edit(c.keys);
  EXPECT_EQ(run.Cells(), c.cells);
  EXPECT_EQ(run.t.console.Screen().row, kRow);
  EXPECT_EQ(run.t.console.CursorColumn(), c.cursor);
  EXPECT_EQ(run.exit_key, c.exit_key);
  EXPECT_EQ(run.text, c.text);
  // A key left over would mean that the field returned before the end of the script.
  EXPECT_EQ(run.t.host.KeysWaiting(), 0u);
}

// Must stay below the key constants, which are initialized at run time in the order they stand.
// Some traces: "1509" fills all three cells, then 9 replaces the 0 under the cursor, giving "159".
// "150", Home, Right, Ins, 7 inserts at column 27, so 5 moves to 28, 0 is lost and "175" remains.
// Backspace steps back and blanks a cell without closing the gap, in insert mode too: "150"
// becomes "1 0". Del does close up: at the start of "150" it leaves "50 ".
const KeyCase kKeyCases[] = {
    {"EnterAtOnce", Keys({kEnter}), "   ", kFirst, 13, "   "},
    {"EscAtOnce", Keys({kEsc}), "   ", kFirst, 27, "   "},
    {"UpAtOnce", Keys({kUp}), "   ", kFirst, 72, "   "},
    {"DownAtOnce", Keys({kDown}), "   ", kFirst, 80, "   "},
    {"OverwriteTyping", Keys({"150", kEnter}), "150", kLast, 13, "150"},
    {"OverwriteOnLastCellReplaces", Keys({"1509", kEnter}), "159", kLast, 13, "159"},
    {"InsertDropsWhatReachesTheLastCell", Keys({kIns, "150", kEnter}), "15 ", kLast, 13, "15 "},
    {"InsertPushesTheLastCellOut", Keys({"150", kHome, kRight, kIns, "7", kEnter}), "175", kLast,
     13, "175"},
    {"InsertAtTheStart", Keys({"ab", kHome, kIns, "x", kEnter}), "xab", 27, 13, "xab"},
    {"InsTwiceIsOverwriteAgain", Keys({kIns, kIns, "12", kHome, "9", kEnter}), "92 ", 27, 13,
     "92 "},
    {"DelClosesUp", Keys({"150", kHome, kDel, kEnter}), "50 ", kFirst, 13, "50 "},
    {"DelOnTheLastCellBlanksIt", Keys({"150", kDel, kEnter}), "15 ", kLast, 13, "15 "},
    {"DelInInsertMode", Keys({"150", kHome, kIns, kRight, kDel, kEnter}), "10 ", 27, 13, "10 "},
    {"BackspaceBlanksTheCellBefore", Keys({"150", kHome, kRight, kBackspace, kEnter}), " 50",
     kFirst, 13, " 50"},
    {"BackspaceInInsertModeMovesNothing", Keys({"150", kIns, kBackspace, kEnter}), "1 0", 27, 13,
     "1 0"},
    {"BackspaceOnTheFirstCell", Keys({"150", kHome, kBackspace, kEnter}), "150", kFirst, 13, "150"},
    {"LeftStopsAtTheFirstCell", Keys({kLeft, "1", kLeft, kLeft, kLeft, "2", kEnter}), "2  ", 27, 13,
     "2  "},
    {"RightStopsAtTheLastCell", Keys({kRight, kRight, kRight, kRight, "9", kEnter}), "  9", kLast,
     13, "  9"},
    {"HomeAndEnd", Keys({"12", kHome, "9", kEnd, "7", kEnter}), "927", kLast, 13, "927"},
    {"EscKeepsTheTextButNotTheScreen", Keys({"150", kEsc}), "150", kLast, 27, "   "},
    {"UpKeepsTheText", Keys({"15", kUp}), "15 ", kLast, 72, "   "},
    {"DownKeepsTheText", Keys({"1", kDown}), "1  ", 27, 80, "   "},
    {"PrintableRangeBounds", Keys({"~ x", kEnter}), "~ x", kLast, 13, "~ x"},
    {"OtherKeysDoNothing",
     Keys({"\t", ExtendedKey(scan::kF1), ExtendedKey(scan::kPageUp), ExtendedKey(scan::kF10),
           "\x7f", "\xc8", "\x01", "\n", "1", kEnter}),
     "1  ", 27, 13, "1  "},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, InputFieldKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputFieldTest, StartsWithThePromptAndTheTextInTheirColors) {
  FieldRun run;
  run.t.console.SetColor(kYellow, kBlue);  // the prompt takes the caller's colours
  run.t.host.PushKey(kEnter);
  std::string text = "abc";
  int16_t exit_key = 0;
  InputField(run.t.console, kWeightField, kPrompt, text, exit_key);
  EXPECT_EQ(run.t.TextAt(kRow, 5, 24), kPrompt + "abc");
  // Yellow (14) on blue (1) is 1 * 16 + 14 = 0x1E. Column 25 is the prompt's trailing space, so
  // the colours are checked right up to the edge of the area.
  EXPECT_EQ(run.t.AttributeAt(kRow, 5), 0x1E);
  EXPECT_EQ(run.t.AttributeAt(kRow, 25), 0x1E);
  for (int column = kFirst; column <= kLast; ++column) {
    EXPECT_EQ(run.t.AttributeAt(kRow, column), 0x70);
  }
  EXPECT_EQ(text, "abc");
  // On return: base colours, cursor shown where it was.
  EXPECT_EQ(run.t.console.Screen().attribute, 0x07);
  EXPECT_TRUE(run.t.console.Screen().cursor_visible);
  EXPECT_EQ(run.t.console.CursorColumn(), kFirst);
}

TEST(InputFieldTest, EnterTakesTheCellsAsTheyStandOnTheScreen) {
  FieldRun run;
  // The first typed character does not clear the old text: 1 replaces x, and y and z stay.
  run.Edit(Keys({"1", kEnter}), "xyz");
  EXPECT_EQ(run.text, "1yz");
}

TEST(InputFieldTest, InsShowsTheIndicatorInTheBaseColors) {
  TestConsole t;
  std::string text = "   ";
  int16_t exit_key = 0;
  t.host.PushKey(kIns);
  t.host.TypeText("5");
  t.host.PushKey(kEnter);
  InputField(t.console, kYellowBaseField, kPrompt, text, exit_key);
  EXPECT_EQ(t.TextAt(1, 60, 3), "INS");
  // The indicator takes the layout's base colours, yellow on blue, and not the screen's light gray
  // on black.
  for (int column = 60; column <= 62; ++column) EXPECT_EQ(t.AttributeAt(1, column), 0x1E);
  EXPECT_EQ(t.AttributeAt(10, kFirst), 0x70);  // typing after Ins is in the edit colours
  EXPECT_EQ(text, "5  ");
  EXPECT_EQ(t.console.Screen().row, 10);
  EXPECT_TRUE(t.console.Screen().cursor_visible);

  // The indicator outlives the field; the next field starts in overwrite mode.
  text = "abc";
  // The x comes before Ins to show the starting mode: overwriting turns "abc" into "xbc", while a
  // leftover insert mode would give "xab".
  t.host.TypeText("x");
  t.host.PushKey(kIns);
  t.host.PushKey(kEnter);
  InputField(t.console, kYellowBaseField, kPrompt, text, exit_key);
  EXPECT_EQ(text, "xbc");
  EXPECT_EQ(t.TextAt(1, 60, 3), "INS");  // switched on again by the Ins

  // INS is still on the screen from the last field although this one starts in overwrite mode. The
  // first Ins therefore switches insert on and only the second wipes the indicator, with blanks in
  // the base colours.
  t.host.PushKey(kIns);
  t.host.PushKey(kIns);
  t.host.PushKey(kEnter);
  InputField(t.console, kYellowBaseField, kPrompt, text, exit_key);
  EXPECT_EQ(t.TextAt(1, 60, 3), "   ");
  EXPECT_EQ(t.AttributeAt(1, 60), 0x1E);
}

TEST(InputFieldTest, AreaEndingInColumn80NeverWraps) {
  TestConsole t;
  std::string text = "  ";
  int16_t exit_key = 0;
  t.host.TypeText("abc\r");
  // The nine prompt characters take columns 70 to 78, which leaves 79 and 80 for the text. a and b
  // fill them, the cursor stays on 80, and c replaces b.
  InputField(t.console, {.row = 5, .column = 70}, "123456789", text, exit_key);
  EXPECT_EQ(text, "ac");
  EXPECT_EQ(t.console.Screen().row, 5);
  EXPECT_EQ(t.console.CursorColumn(), 80);
  // A wrap after column 80 would have left a character on this row.
  EXPECT_EQ(t.Row(6), std::string(80, ' '));
}

TEST(InputFieldTest, EmptyTextHasNoCellsToEdit) {
  TestConsole t;
  std::string text;
  int16_t exit_key = 0;
  // Typing, Del, End, Right and Ins are each tried on an area of no cells; they must neither write
  // nor move the cursor, and Enter must still end the field.
  t.host.TypeText("ab");
  t.host.PushKey(kDel);
  t.host.PushKey(kEnd);
  t.host.PushKey(kRight);
  t.host.PushKey(kIns);
  t.host.TypeText("c\r");
  InputField(t.console, {.row = 5, .column = 1}, "Name:", text, exit_key);
  EXPECT_EQ(text, "");
  EXPECT_EQ(exit_key, 13);
  // The three blanks after the prompt show that a, b and c were dropped; the cursor waits in
  // column 6, just past the five characters of the prompt.
  EXPECT_EQ(t.TextAt(5, 1, 8), "Name:   ");
  EXPECT_EQ(t.console.CursorColumn(), 6);
}

}  // namespace
}  // namespace sweatly
