// The real program resized and suspended in a real terminal: it keeps
// running, shows a notice while the window is too small, and comes back
// whole.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux/terminal_checks.h"
#include "tests/e2e/tmux/tmux_session.h"

namespace sweatly::tmux {
namespace {

constexpr const char* kWeightPrompt = "Your Current Weight:";

// Whether the window shows screen (rows of 80 cells) at its top-left and
// nothing else.
bool ShowsAtTopLeft(const std::vector<std::string>& window,
                    const std::vector<std::string>& screen) {
  for (size_t r = 0; r < window.size(); ++r) {
    const std::string& shown = r < screen.size() ? screen[r] : std::string();
    if (window[r].compare(0, shown.size(), shown) != 0) return false;
    if (window[r].find_first_not_of(' ', shown.size()) != std::string::npos) return false;
  }
  return window.size() >= screen.size();
}

TEST(Resize, BelowTheSmallestSizeShowsANoticeAndTheScreenComesBackWhole) {
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  tmux.SettledScreen();
  // The screen as it will be after a 7 is typed into the weight field.
  std::vector<std::string> expected = tmux.Lines();
  ASSERT_EQ(expected.size(), 25u);
  expected[2].replace(expected[2].find(kWeightPrompt) + std::string(kWeightPrompt).size() + 1, 1,
                      "7");

  ASSERT_TRUE(tmux.Resize(70, 20));
  ASSERT_TRUE(tmux.WaitFor([&] {
    return Flattened(tmux.Screen()).find("needs a terminal of at least 80x24; this one is 70x20") !=
           std::string::npos;
  })) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find(kWeightPrompt), std::string::npos);
  // The program goes on running: a digit typed now is in the field later.
  tmux.SendText("7");

  // Larger than the screen: the screen at the top-left, the rest blank, no
  // leftovers of the notice.
  ASSERT_TRUE(tmux.Resize(100, 30));
  EXPECT_TRUE(tmux.WaitFor([&] { return ShowsAtTopLeft(tmux.Lines(), expected); }))
      << tmux.Screen();

  ASSERT_TRUE(tmux.Resize(80, 25));
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Lines() == expected; })) << tmux.Screen();

  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_TRUE(TerminalRestored(tmux));
}

TEST(Suspend, CtrlZGivesTheTerminalBackAndFgRepaintsWhole) {
  TmuxSession tmux;
  tmux.StartShell();
  tmux.TypeLine(tmux.SweatlyCommand());
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  const std::string whole = tmux.SettledScreen();

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << tmux.Screen();
  EXPECT_FALSE(tmux.AlternateScreen());
  EXPECT_TRUE(tmux.CursorVisible());
  EXPECT_TRUE(tmux.Autowrap());
  tmux.TypeLine("stty -a >" + tmux.Directory() + "/stty.stopped");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ReadFile("stty.stopped").empty(); }));
  EXPECT_EQ(tmux.ReadFile("stty.stopped"), tmux.SttyBefore());

  tmux.TypeLine("fg");
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Screen() == whole; })) << tmux.Screen();
  EXPECT_TRUE(tmux.AlternateScreen());
  // Raw mode is back: a typed digit reaches the field at once.
  tmux.SendText("5");
  EXPECT_TRUE(tmux.WaitForText(std::string(kWeightPrompt) + " 5")) << tmux.Screen();

  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_TRUE(TerminalRestored(tmux));
}

}  // namespace
}  // namespace sweatly::tmux
