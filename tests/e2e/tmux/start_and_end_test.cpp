// The real program in a real terminal: it draws in explicit colours and
// every way it ends gives the terminal back with the right exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/tmux/terminal_checks.h"
#include "tests/e2e/tmux/tmux_session.h"

namespace sweatly::tmux {
namespace {

constexpr const char* kWeightPrompt = "Your Current Weight:";

TEST(StartAndEnd, DrawsEveryCellInExplicitColorsAndEscEndsWithStatusZero) {
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  EXPECT_TRUE(tmux.AlternateScreen());

  const auto rows = tmux.StyledCells();
  ASSERT_EQ(rows.size(), 25u);
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 80u) << "row " << r + 1;
    for (size_t c = 0; c < rows[r].size(); ++c) {
      EXPECT_NE(rows[r][c].foreground, Color{}) << "row " << r + 1 << " column " << c + 1;
      EXPECT_NE(rows[r][c].background, Color{}) << "row " << r + 1 << " column " << c + 1;
    }
  }
  // The weight field's blank edit area is black on light grey (256-colour
  // entries 16 and 248), just after the prompt on row 3.
  const StyledCell& edit_area = rows[2][4 + std::string(kWeightPrompt).size() + 1];
  EXPECT_EQ(edit_area.glyph, " ");
  EXPECT_EQ(edit_area.foreground, (Color{Color::Kind::kIndexed, 16}));
  EXPECT_EQ(edit_area.background, (Color{Color::Kind::kIndexed, 248}));

  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_TRUE(TerminalRestored(tmux));
  EXPECT_EQ(tmux.Stderr(), "");
}

TEST(StartAndEnd, ErrorStopEndsWithStatusOneAndTheReportOnStandardError) {
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  // 999 pounds for 999 minutes burns more calories than a 16-bit total holds.
  tmux.SendText("999");
  tmux.SendKeys({"Enter"});
  tmux.SendText("999");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Exersize")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 1);
  EXPECT_TRUE(TerminalRestored(tmux));
  EXPECT_EQ(tmux.Stderr().rfind("Error 6 at pgm-ctr: ", 0), 0u) << tmux.Stderr();
  EXPECT_EQ(tmux.Stderr().back(), '\n');
}

// Status and closing of each way the program is ended from outside.
struct Ending {
  const char* name;
  const char* key;  // typed, or
  int signal;       // sent to the program
  int status;
};

// Test names and messages show the case's name.
void PrintTo(const Ending& c, std::ostream* out) {
  *out << c.name;
}

class EndedFromOutside : public ::testing::TestWithParam<Ending> {};

TEST_P(EndedFromOutside, AtAPromptRestoresTheTerminal) {
  const Ending& ending = GetParam();
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  if (ending.key != nullptr)
    tmux.SendKeys({ending.key});
  else
    ASSERT_TRUE(tmux.SignalProgram(ending.signal));
  EXPECT_EQ(tmux.WaitForExit(), ending.status);
  EXPECT_TRUE(TerminalRestored(tmux));
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedFromOutside,
                         ::testing::Values(Ending{"CtrlC", "C-c", 0, 128 + SIGINT},
                                           Ending{"Sigterm", nullptr, SIGTERM, 128 + SIGTERM},
                                           Ending{"Sighup", nullptr, SIGHUP, 128 + SIGHUP},
                                           // Crash signals: the terminal is given back, then the
                                           // signal's default action ends the program.
                                           Ending{"Sigsegv", nullptr, SIGSEGV, 128 + SIGSEGV},
                                           Ending{"Sigabrt", nullptr, SIGABRT, 128 + SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user's login shell ($SHELL) plays no part: Ctrl-C at a prompt ends the
// program and gives the terminal back under each of them (dash, which a new
// Debian user gets, ends itself on a Ctrl-C that bash waits out).
class UnderLoginShell : public ::testing::TestWithParam<const char*> {};

// SHELL set for the test's lifetime, as the login gives it.
class ScopedShell {
 public:
  explicit ScopedShell(const char* shell) {
    if (const char* before = std::getenv("SHELL")) saved_ = before;
    setenv("SHELL", shell, 1);
  }
  ~ScopedShell() {
    if (saved_)
      setenv("SHELL", saved_->c_str(), 1);
    else
      unsetenv("SHELL");
  }

 private:
  std::optional<std::string> saved_;
};

TEST_P(UnderLoginShell, CtrlCAtAPromptRestoresTheTerminal) {
  const char* shell = GetParam();
  if (access(shell, X_OK) != 0) GTEST_SKIP() << shell << " is not installed";
  const ScopedShell login_shell(shell);
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  tmux.SendKeys({"C-c"});
  EXPECT_EQ(tmux.WaitForExit(), 128 + SIGINT);
  EXPECT_TRUE(TerminalRestored(tmux));
}

INSTANTIATE_TEST_SUITE_P(Shells, UnderLoginShell,
                         ::testing::Values("/bin/sh", "/bin/bash", "/usr/bin/zsh"),
                         [](const auto& info) {
                           const std::string path = info.param;
                           return path.substr(path.rfind('/') + 1);
                         });

// The program's processor time so far, in clock ticks of /proc (Linux only).
long ProcessorTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // utime and stime are fields 14 and 15, counted after the command name.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) user = std::stol(field);
    if (n == 15) system = std::stol(field);
  }
  return user + system;
}

TEST(StartAndEnd, WaitsAtAPromptWithoutUsingTheProcessor) {
  TmuxSession tmux;
  tmux.StartSweatly();
  ASSERT_TRUE(tmux.WaitForText(kWeightPrompt)) << tmux.Screen();
  const std::optional<int> pid = tmux.ProgramPid();
  ASSERT_TRUE(pid);
  const long before = ProcessorTicks(*pid);
  // Long enough for a spinning loop to use a good many ticks (100 a second).
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LE(ProcessorTicks(*pid) - before, 2);
  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace sweatly::tmux
