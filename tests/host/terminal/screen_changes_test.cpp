// The screen's change marks: the console marks exactly the cells its
// operations change, and the terminal renderer looks only at marked rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/terminal/render/renderer.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// The marked rows of a screen, as "row:first-last" texts.
std::vector<std::string> Marked(const ScreenState& screen) {
  std::vector<std::string> marked;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    const ChangedSpan span = screen.changes.Row(row);
    if (span.Any()) {
      marked.push_back(std::to_string(row) + ":" + std::to_string(span.first) + "-" +
                       std::to_string(span.last));
    }
  }
  return marked;
}

// A console on the test host whose screen has been shown once: nothing is
// marked, and rows 1-25 hold letters (row 25 up to column 79).
struct ShownConsole : TestConsole {
  ShownConsole() {
    host.idle_waits = 1;
    FillRows();
    console.PollKey();  // presents the screen, which clears the marks
  }
  const ScreenState& Screen() const { return console.Screen(); }
};

TEST(ScreenChanges, TheConsoleMarksWhatItsOperationsChange) {
  struct Case {
    const char* what;
    std::function<void(Console&)> operation;
    std::vector<std::string> marked;
  };
  const Case cases[] = {
      {"the same letters again",
       [](Console& c) {
         c.SetCursor(3, 5);
         c.WriteText("CCCCCCCCCCCC");
       },
       {}},
      {"a different letter among them",
       [](Console& c) {
         c.SetCursor(3, 5);
         c.WriteText("CCCCCCCCxCCC");
       },
       {"3:5-16"}},
      {"the same letters in another colour",
       [](Console& c) {
         c.SetColor(1, 0);
         c.SetCursor(4, 70);
         c.WriteText("DD");
       },
       {"4:70-71"}},
      {"a text that would overrun its row, on the next one",
       [](Console& c) {
         c.SetCursor(5, 79);
         c.WriteText("EEx");
       },
       {"6:1-3"}},
      {"a tab of blanks",
       [](Console& c) {
         c.SetCursor(7, 2);
         c.WriteText("G\t");
       },
       {"7:3-8"}},
      {"a bell, a cursor move, colours",
       [](Console& c) {
         c.SetCursor(9, 9);
         c.WriteText("\a");
         c.SetColor(4, 2);
       },
       {}},
      {"a scroll: every row of 1-24 changes",
       [](Console& c) {
         c.NewLine();
         c.SetCursor(24, 1);
         c.NewLine();
       },
       {"1:1-80",  "2:1-80",  "3:1-80",  "4:1-80",  "5:1-80",  "6:1-80",  "7:1-80",  "8:1-80",
        "9:1-80",  "10:1-80", "11:1-80", "12:1-80", "13:1-80", "14:1-80", "15:1-80", "16:1-80",
        "17:1-80", "18:1-80", "19:1-80", "20:1-80", "21:1-80", "22:1-80", "23:1-80", "24:1-80"}},
  };
  for (const Case& c : cases) {
    ShownConsole t;
    c.operation(t.console);
    EXPECT_EQ(Marked(t.Screen()), c.marked) << c.what;
  }
}

TEST(ScreenChanges, ClearingABlankScreenMarksNothingAndPresentingClearsTheMarks) {
  TestConsole t;
  t.host.idle_waits = 2;
  EXPECT_EQ(Marked(t.console.Screen()).size(), 25u);  // never shown: all of it
  t.console.ClearScreen();
  t.console.PollKey();
  EXPECT_TRUE(Marked(t.console.Screen()).empty());
  t.console.ClearScreen();  // blanks already
  EXPECT_TRUE(Marked(t.console.Screen()).empty());
  t.console.SetColor(7, 1);
  t.console.ClearScreen();
  EXPECT_EQ(Marked(t.console.Screen()).size(), 25u);
  // The host was shown every mark before they were cleared.
  t.console.PollKey();
  EXPECT_EQ(t.host.last_presented().At(25, 80).attribute, 0x17);
}

// The renderer on the screen a console presents, with its probe read after
// every frame.
class MarkedFrames : public ::testing::Test {
 protected:
  std::string Frame() {
    std::string out;
    renderer_.Frame(t_.console.Screen(), out);
    t_.console.PollKey();  // the console clears its marks once shown
    return out;
  }

  void SetUp() override {
    t_.host.idle_waits = 100;
    renderer_.Resize(ScreenState::kRows, ScreenState::kColumns);
  }

  TestConsole t_;
  Renderer renderer_{RenderOptions{ColorMode::kBasic16, GlyphMode::kUnicode}};
};

TEST_F(MarkedFrames, AFrameWithNoChangeWritesNothing) {
  t_.FillRows();
  EXPECT_NE(Frame(), "");
  for (int i = 0; i < 3; ++i) {
    t_.console.SetCursor(10, 10);
    t_.console.WriteText("JJJJ");  // what row 10 holds already
    EXPECT_EQ(Frame(), "");
  }
}

// A changed cell is drawn as the move to it and its glyph, the cells on
// other rows are drawn in their order.
TEST_F(MarkedFrames, OnlyTheChangedCellsAreDrawn) {
  t_.FillRows();
  Frame();
  t_.console.SetCursor(12, 40);
  t_.console.WriteText("z");
  EXPECT_EQ(Frame(), "\x1b[12;40Hz");
  t_.console.SetCursor(20, 3);
  t_.console.WriteText("yy");
  t_.console.SetCursor(2, 3);
  t_.console.WriteText("x");
  EXPECT_EQ(Frame(), "\x1b[2;3Hx\x1b[20d\byy");  // row 20, a column back
}

}  // namespace
}  // namespace sweatly
