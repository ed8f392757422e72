// The real program's command line on a pseudo-terminal: each option prints
// its text on the right stream with the right status, before anything
// touches the terminal: no byte but the text reaches it and its modes stay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/help_texts.h"
#include "host/terminal/usage_text.h"
#include "sweatly_version.h"
#include "tests/support/same_modes.h"

namespace sweatly {
namespace {

// What the program left: its status, its standard error, and every byte it
// wrote to the terminal, as the terminal's line discipline passed them.
struct ProgramRun {
  int exit_status = -1;
  std::string terminal;
  std::string standard_error;
  bool modes_kept = false;
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
  return bytes;
}

// Runs the program with stdin and stdout on a pseudo-terminal and standard
// error on a pipe, in an environment that would let it take the terminal.
ProgramRun RunOnTerminal(const std::vector<std::string>& arguments) {
  ProgramRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  int error_pipe[2];
  if (slave < 0 || pipe(error_pipe) != 0) return run;
  termios before{};
  tcgetattr(slave, &before);
  std::vector<char*> argv = {const_cast<char*>(SWEATLY_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char* environment[] = {const_cast<char*>("TERM=xterm-256color"),
                         const_cast<char*>("LC_ALL=C.UTF-8"), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(error_pipe[1], STDERR_FILENO);
    execve(SWEATLY_BINARY, argv.data(), environment);
    _exit(127);
  }
  close(error_pipe[1]);
  run.standard_error = ReadAll(error_pipe[0]);  // until the program ends
  int status = 0;
  waitpid(child, &status, 0);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The slave stays open here, so what the program wrote waits in the master.
  fcntl(master, F_SETFL, O_NONBLOCK);
  run.terminal = ReadAll(master);
  termios after{};
  tcgetattr(slave, &after);
  run.modes_kept = SameModes(before, after);
  close(error_pipe[0]);
  close(slave);
  close(master);
  return run;
}

// A text as the terminal receives it: each line end becomes CR LF.
std::string OnTerminal(std::string_view text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

const std::string kVersion =
    std::string("sweatly ") + kSweatlyVersion + "\n" + std::string(kLicenseLine);
const std::string kTryHelp = "Try 'sweatly --help'.\n";

struct ProgramCase {
  const char* name;
  std::vector<std::string> arguments;
  int exit_status;
  std::string terminal;  // what reaches the terminal, as text
  std::string standard_error;
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgramCommandLine : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramCommandLine, PrintsItsTextAndLeavesTheTerminalAlone) {
  const ProgramCase& c = GetParam();
  const ProgramRun run = RunOnTerminal(c.arguments);
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(run.terminal, OnTerminal(c.terminal));
  EXPECT_EQ(run.standard_error, c.standard_error);
  EXPECT_TRUE(run.modes_kept);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ProgramCommandLine,
    ::testing::Values(ProgramCase{"Help", {"--help"}, 0, TerminalUsageText(), ""},
                      ProgramCase{"ShortHelp", {"-h"}, 0, TerminalUsageText(), ""},
                      ProgramCase{"Version", {"--version"}, 0, kVersion, ""},
                      ProgramCase{"ShortVersion", {"-V"}, 0, kVersion, ""},
                      ProgramCase{"UnknownOption",
                                  {"--weight=150"},
                                  2,
                                  "",
                                  "sweatly: unrecognized option '--weight=150'\n" + kTryHelp},
                      ProgramCase{
                          "Operand", {"150"}, 2, "", "sweatly: extra operand '150'\n" + kTryHelp},
                      ProgramCase{"OptionAfterDoubleDash",
                                  {"--", "-h"},
                                  2,
                                  "",
                                  "sweatly: extra operand '-h'\n" + kTryHelp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramHelp, EveryLineFitsInEightyColumns) {
  const std::string text = TerminalUsageText();
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  EXPECT_EQ(start, text.size()) << "the text ends with a line end";
}

}  // namespace
}  // namespace sweatly
