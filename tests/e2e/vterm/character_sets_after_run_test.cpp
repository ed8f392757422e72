// The real program in the C locale draws its frames with the terminal's
// line-drawing set in G1; whichever way it ends, the terminal emulator it
// ran in is left with ASCII in G0 and in G1, as a fresh one has them, so a
// later program that shifts out shows letters, not line drawing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tests/e2e/program/program_on_pty.h"
#include "tests/e2e/vterm/emulator.h"

namespace sweatly {
namespace {

using std::chrono::milliseconds;
using testing::Emulator;

// SO, two letters that are line drawing in the special graphics set, SI.
constexpr std::string_view kShiftedLetters = "\x0eqx\x0f";

enum class Ending { kEsc, kSigterm, kErrorStop };

struct Case {
  const char* name;
  Ending ending;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const Case kCases[] = {
    {"Esc", Ending::kEsc},
    {"Sigterm", Ending::kSigterm},
    {"ErrorStop", Ending::kErrorStop},
};

class CharacterSetsAfterARun : public ::testing::TestWithParam<Case> {};

TEST_P(CharacterSetsAfterARun, AreThoseOfAFreshTerminal) {
  ProgramOnPty program(ProgramOnPty::Launch{.locale = "C"});
  ASSERT_TRUE(program.ReadUntil("Weight:"));
  // The frames are drawn with line drawing in G1, so the check below can fail.
  ASSERT_NE(program.Output().find("\x1b)0"), std::string::npos);
  switch (GetParam().ending) {
    case Ending::kEsc:
      program.Type("\x1b");
      break;
    case Ending::kSigterm:
      kill(program.Pid(), SIGTERM);
      break;
    case Ending::kErrorStop:
      program.Type("4E4\r30\r\r");  // error 6 once the weight is converted
      break;
  }
  ASSERT_TRUE(program.WaitForEnd(milliseconds(5000)));
  program.ReadAvailable();

  Emulator emulator(25, 80, false);
  emulator.Feed(program.Output());
  const int row = emulator.CursorRow();
  const int column = emulator.CursorColumn();
  emulator.Feed(kShiftedLetters);
  EXPECT_EQ(emulator.GlyphAt(row, column), U'q');
  EXPECT_EQ(emulator.GlyphAt(row, column + 1), U'x');

  // The same letters in a fresh terminal, for comparison.
  Emulator fresh(25, 80, false);
  fresh.Feed(kShiftedLetters);
  EXPECT_EQ(fresh.GlyphAt(1, 1), U'q');
  EXPECT_EQ(fresh.GlyphAt(1, 2), U'x');
}

INSTANTIATE_TEST_SUITE_P(Endings, CharacterSetsAfterARun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sweatly
