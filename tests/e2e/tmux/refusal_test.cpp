// A terminal that cannot run the program is refused before it is touched:
// one line on standard error, exit status 1, nothing changed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/tmux/terminal_checks.h"
#include "tests/e2e/tmux/tmux_session.h"

namespace sweatly::tmux {
namespace {

struct Refusal {
  const char* name;
  SessionOptions options;
  const char* stdin_from;
  const char* stdout_to;
  const char* found;  // the part of the message that says what was found
};

SessionOptions WithSize(int columns, int rows) {
  SessionOptions options;
  options.columns = columns;
  options.rows = rows;
  return options;
}

SessionOptions WithTerm(std::optional<std::string> term) {
  SessionOptions options;
  options.term = std::move(term);
  return options;
}

// Test names and messages show the case's name.
void PrintTo(const Refusal& c, std::ostream* out) {
  *out << c.name;
}

class RefusedTerminal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedTerminal, GetsOneLineAndStatusOneAndIsLeftAlone) {
  const Refusal& refusal = GetParam();
  TmuxSession tmux(refusal.options);
  tmux.StartSweatly(refusal.stdin_from, refusal.stdout_to);
  EXPECT_EQ(tmux.WaitForExit(), 1);
  const std::string message = tmux.Stderr();
  EXPECT_EQ(message.rfind("sweatly needs ", 0), 0u) << message;
  EXPECT_NE(message.find(refusal.found), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
  EXPECT_TRUE(TerminalRestored(tmux));
  // Nothing was drawn: the closing line is the only text in the window.
  EXPECT_EQ(Flattened(tmux.Screen()), std::string(TmuxSession::kEndedLine) + " ");
  EXPECT_EQ(tmux.ReadFile("stdout"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedTerminal,
    ::testing::Values(
        Refusal{"NarrowWindow", WithSize(79, 24), "", "",
                "at least 80 columns by 24 rows, but this one has 79 columns by 24 rows"},
        Refusal{"ShortWindow", WithSize(80, 23), "", "", "this one has 80 columns by 23 rows"},
        Refusal{"DumbTerminal", WithTerm("dumb"), "", "", "TERM is \"dumb\""},
        Refusal{"EmptyTerm", WithTerm(""), "", "", "TERM is empty"},
        Refusal{"NoTerm", WithTerm(std::nullopt), "", "", "TERM is not set"},
        Refusal{"InputNotATerminal", {}, "/dev/null", "", "standard input is not a terminal"},
        Refusal{"OutputNotATerminal", {}, "", "stdout", "standard output is not a terminal"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sweatly::tmux
