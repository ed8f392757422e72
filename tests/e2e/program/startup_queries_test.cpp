// The real program's questions to the terminal at start-up: asked of an
// xterm, and not asked at all in a terminal program that would show them as
// text, where the first frame still comes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/program/program_on_pty.h"

namespace sweatly {
namespace {

constexpr std::string_view kModeQuery = "\x1b[?2026$p";   // synchronized output?
constexpr std::string_view kCapabilityQuery = "\x1bP+q";  // REP?

TEST(StartupQueries, SentOnlyWhereTheyDoNotShow) {
  struct Case {
    std::vector<std::string> environment;  // besides TERM=xterm-256color
    bool asked;
  };
  const Case cases[] = {
      {{}, true},
      {{"TERM_PROGRAM=Apple_Terminal"}, false},
      {{"TERM_PROGRAM=iTerm.app"}, true},
  };
  for (const Case& c : cases) {
    const std::string where = c.environment.empty() ? "(none)" : c.environment.front();
    ProgramOnPty program({.environment = c.environment});
    ASSERT_TRUE(program.ReadUntil("Weight:")) << where << ": no first frame";
    EXPECT_EQ(program.Output().find(kModeQuery) != std::string::npos, c.asked) << where;
    EXPECT_EQ(program.Output().find(kCapabilityQuery) != std::string::npos, c.asked) << where;
  }
}

}  // namespace
}  // namespace sweatly
