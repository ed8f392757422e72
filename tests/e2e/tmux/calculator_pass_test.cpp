// One whole calculation in a real terminal: typed weight and minutes, the
// activity picked, the total, the closing question, a second pass, Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/colors.h"
#include "tests/e2e/tmux/terminal_checks.h"
#include "tests/e2e/tmux/tmux_session.h"

namespace sweatly::tmux {
namespace {

// The colour the terminal shows a console colour in: the nearest fixed
// 256-colour entry. Only the calculator's two colours are needed here.
Color Shown(int pc_color) {
  switch (pc_color) {
    case kBlack:
      return Color{Color::Kind::kIndexed, 16};  // 000000
    case kLightGray:
      return Color{Color::Kind::kIndexed, 248};  // a8a8a8
    default:
      ADD_FAILURE() << "no expected colour for " << pc_color;
      return Color{};
  }
}
const std::string kQuestion = "[ Do Another Calculation? <Y/N> ]";
constexpr std::chrono::milliseconds kPastThePause{12000};

using Rows = std::vector<std::vector<StyledCell>>;

// The glyphs of columns first..last (1-based) of a row (1-based).
std::string Glyphs(const Rows& rows, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += rows[row - 1][column - 1].glyph;
  return text;
}

// Every cell of columns first..last of a row has these colours.
::testing::AssertionResult Colored(const Rows& rows, int row, int first, int last,
                                   const Color& foreground, const Color& background) {
  for (int column = first; column <= last; ++column) {
    const StyledCell& cell = rows[row - 1][column - 1];
    if (cell.foreground != foreground || cell.background != background) {
      return ::testing::AssertionFailure()
             << "row " << row << " column " << column << ": " << cell.foreground.value << " on "
             << cell.background.value;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Repeat(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

TEST(CalculatorPass, BadmintonForThirtyMinutesThenASecondPass) {
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText("Your Current Weight:")) << tmux.Screen();
  tmux.SendText("150");
  tmux.SendKeys({"Enter"});
  tmux.SendText("30");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("[ Select Exersize ]")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("TOTAL CALORIES BURNT:")) << tmux.Screen();

  Rows rows = tmux.StyledCells();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(Glyphs(rows, 3, 26, 28), "150");
  EXPECT_TRUE(Colored(rows, 3, 26, 28, Shown(kBlack), Shown(kLightGray)));
  EXPECT_EQ(Glyphs(rows, 4, 53, 55), "30 ");
  EXPECT_EQ(Glyphs(rows, 7, 29, 38), "Badminton ");
  EXPECT_TRUE(Colored(rows, 7, 29, 53, Shown(kBlack), Shown(kLightGray)));  // the highlight bar
  EXPECT_EQ(Glyphs(rows, 22, 29, 49), "TOTAL CALORIES BURNT:");
  EXPECT_TRUE(Colored(rows, 22, 29, 49, Shown(kBlack), Shown(kLightGray)));
  EXPECT_EQ(Glyphs(rows, 22, 50, 54), " 198 ");
  EXPECT_TRUE(Colored(rows, 22, 50, 54, Shown(kLightGray), Shown(kBlack)));

  ASSERT_TRUE(tmux.WaitForText(kQuestion, kPastThePause)) << tmux.Screen();
  rows = tmux.StyledCells();
  EXPECT_EQ(Glyphs(rows, 24, 24, 56), kQuestion);
  EXPECT_TRUE(Colored(rows, 24, 23, 57, Shown(kLightGray), Shown(kBlack)));
  EXPECT_FALSE(tmux.CursorVisible());

  tmux.SendKeys({"y"});
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Screen().find("Select") == std::string::npos; }))
      << tmux.Screen();
  rows = tmux.StyledCells();
  EXPECT_EQ(Glyphs(rows, 24, 1, 80), "└" + Repeat("─", 78) + "┘");
  EXPECT_EQ(Glyphs(rows, 3, 5, 28), "Your Current Weight:    ");
  EXPECT_TRUE(Colored(rows, 3, 26, 28, Shown(kBlack), Shown(kLightGray)));
  EXPECT_TRUE(Colored(rows, 4, 53, 55, Shown(kBlack), Shown(kLightGray)));
  for (int row = 5; row <= 22; ++row) {
    EXPECT_EQ(Glyphs(rows, row, 1, 80), "│" + std::string(78, ' ') + "│") << "row " << row;
    // A blank shows only its background.
    for (int column = 5; column <= 74; ++column) {
      EXPECT_EQ(rows[row - 1][column - 1].background, Shown(kBlack)) << row << "," << column;
    }
  }
  EXPECT_EQ(Glyphs(rows, 1, 16, 30), "[ Sweatly V.1.0");
  EXPECT_TRUE(tmux.CursorVisible());
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "2,25");  // row 3, column 26

  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_TRUE(TerminalRestored(tmux));
  EXPECT_EQ(tmux.Stderr(), "");
}

}  // namespace
}  // namespace sweatly::tmux
