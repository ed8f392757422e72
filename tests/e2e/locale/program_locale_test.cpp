// The real program in a terminal under each locale of a table, built for
// the test: the same totals and the same reading of typed numbers in every
// locale, and the line drawing chosen for the locale's character set.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux/tmux_session.h"
#include "tests/support/built_locales.h"

namespace sweatly::tmux {
namespace {

constexpr std::chrono::milliseconds kPastThePause{12000};
const std::string kTotalLabel = "TOTAL CALORIES BURNT:";

struct LocaleCase {
  const char* name;
  const char* character_set;  // as the locale names it
  bool utf8;                  // the program takes it for UTF-8
};

// The top line of the pick list's frame, double in UTF-8. In the DEC
// line-drawing set, which has no double lines, it is single; the terminal
// keeps the set's letters (l for the corner, q for the line) in a capture.
const std::string kListTopInUtf8 = "╔═══[ Select Exersize ]";
const std::string kListTopInLineDrawing = "lqqq[ Select Exersize ]";

void PrintTo(const LocaleCase& locale, std::ostream* out) {
  *out << locale.name;
}

// One calculation: the texts typed into the two fields and the activity,
// as moves down the list from its first entry.
struct Pass {
  const char* weight;
  const char* minutes;
  int moves_down;
  const char* total;  // as the result line shows it
};

// Typed numbers as NumberValue reads them: 1.5 as 2 (the nearest whole
// number, a half to the even one), &HF as 15, 1e3 as 1000.
const Pass kPasses[] = {
    {"150", "30", 0, "198"},   // Badminton; 180 if its rate lost its decimals
    {"&HF", "1e3", 0, "363"},  // 15 lb, 1000 minutes of Badminton
    {"1.5", "-20", 5, "5"},    // 2 lb, -20 minutes of Dancing (Aerobic)
};

// The number after the result line's label, empty until it is shown.
std::string ShownTotal(const TmuxSession& tmux) {
  const std::string screen = tmux.Screen();
  const size_t label = screen.find(kTotalLabel);
  if (label == std::string::npos) return "";
  std::istringstream after(screen.substr(label + kTotalLabel.size()));
  std::string total;
  after >> total;
  return total;
}

class ProgramUnderLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ProgramUnderLocale, SameTotalsAndTheLineDrawingOfItsCharacterSet) {
  const BuiltLocales locales({GetParam().name});
  ASSERT_EQ(locales.Failure(), "");
  ASSERT_EQ(locales.CharacterSet(GetParam().name), GetParam().character_set);
  SessionOptions options;
  options.environment = locales.Environment(GetParam().name);
  TmuxSession tmux(options);
  tmux.StartSweatly();
  for (const Pass& pass : kPasses) {
    SCOPED_TRACE(std::string(pass.weight) + " lb, " + pass.minutes + " min");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Screen().find("Weight:") != std::string::npos; }))
        << tmux.Screen();
    tmux.SendText(pass.weight);
    tmux.SendKeys({"Enter"});
    tmux.SendText(pass.minutes);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("[ Select Exersize ]")) << tmux.Screen();
    const std::string list_top = tmux.Lines()[5];
    EXPECT_NE(list_top.find(GetParam().utf8 ? kListTopInUtf8 : kListTopInLineDrawing),
              std::string::npos)
        << list_top;
    for (int move = 0; move < pass.moves_down; ++move) tmux.SendKeys({"Down"});
    tmux.SendKeys({"Enter"});
    // The result line may reach the terminal in more than one piece.
    tmux.WaitFor([&] { return ShownTotal(tmux) == pass.total; });
    EXPECT_EQ(ShownTotal(tmux), pass.total) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitForText("<Y/N>", kPastThePause)) << tmux.Screen();
    tmux.SendKeys({"y"});
    ASSERT_TRUE(tmux.WaitFor([&] { return ShownTotal(tmux).empty(); })) << tmux.Screen();
  }
  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_EQ(tmux.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, ProgramUnderLocale,
                         ::testing::Values(LocaleCase{"C", "ANSI_X3.4-1968", false},
                                           LocaleCase{"C.UTF-8", "UTF-8", true},
                                           LocaleCase{"de_DE.UTF-8", "UTF-8", true},
                                           LocaleCase{"fr_FR.UTF-8", "UTF-8", true},
                                           LocaleCase{"tr_TR.UTF-8", "UTF-8", true},
                                           LocaleCase{"de_DE.ISO-8859-1", "ISO-8859-1", false}),
                         [](const auto& info) { return LocaleTestName(info.param.name); });

}  // namespace
}  // namespace sweatly::tmux
