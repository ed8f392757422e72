// The real program's error stop on a pseudo-terminal, with its standard
// error a pipe that is read, a pipe that no one reads, and a full disk:
// the report line and what it means reach a standard error that takes
// them, only the report line reaches the screen, and the status is 1
// whatever standard error does with them; no signal ends the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>

#include "tests/e2e/program/program_on_pty.h"

namespace sweatly {
namespace {

// 4E4 pounds, 30 minutes, the first activity: the weight does not fit.
constexpr std::string_view kOverflowingPass = "4E4\r30\r\r";
constexpr std::string_view kExplanation =
    "sweatly: error 6: a number or the total does not fit in -32768..32767 (the weight is in "
    "pounds, the time in minutes)\n";

enum class StandardError { kReadPipe, kBrokenPipe, kFullDisk };

struct Case {
  const char* name;
  StandardError error;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const Case kCases[] = {
    {"ReadPipe", StandardError::kReadPipe},
    {"BrokenPipe", StandardError::kBrokenPipe},
    {"DevFull", StandardError::kFullDisk},
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
  return bytes;
}

class ErrorStopInto : public ::testing::TestWithParam<Case> {};

TEST_P(ErrorStopInto, EndsWithStatusOne) {
  int fds[2] = {-1, -1};
  int error_fd = -1;
  switch (GetParam().error) {
    case StandardError::kReadPipe:
    case StandardError::kBrokenPipe:
      ASSERT_EQ(pipe(fds), 0);
      error_fd = fds[1];
      if (GetParam().error == StandardError::kBrokenPipe) {
        close(fds[0]);
        fds[0] = -1;
      }
      break;
    case StandardError::kFullDisk:
      error_fd = open("/dev/full", O_WRONLY);
      if (error_fd < 0) GTEST_SKIP() << "no /dev/full";
      break;
  }
  ProgramOnPty program(ProgramOnPty::Launch{.standard_error = error_fd});
  close(error_fd);  // the program's copy is the only one
  ASSERT_TRUE(program.ReadUntil("Weight:"));
  program.Type(kOverflowingPass);
  const auto ended = program.WaitForEnd(std::chrono::milliseconds(5000));
  ASSERT_TRUE(ended) << "still running";
  ASSERT_TRUE(WIFEXITED(ended->status)) << "ended by " << strsignal(WTERMSIG(ended->status));
  EXPECT_EQ(WEXITSTATUS(ended->status), 1);
  program.ReadAvailable();
  EXPECT_TRUE(std::regex_search(program.Output(), std::regex("Error 6 at pgm-ctr: [0-9]+")));
  EXPECT_EQ(program.Output().find("does not fit"), std::string::npos) << "explained on the screen";

  if (GetParam().error == StandardError::kReadPipe) {
    const std::string written = ReadAll(fds[0]);
    close(fds[0]);
    const size_t line_end = written.find('\n');
    ASSERT_NE(line_end, std::string::npos) << written;
    EXPECT_TRUE(
        std::regex_match(written.substr(0, line_end), std::regex("Error 6 at pgm-ctr: [0-9]+")))
        << written;
    EXPECT_EQ(written.substr(line_end + 1), kExplanation);
  }
}

INSTANTIATE_TEST_SUITE_P(StandardErrors, ErrorStopInto, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sweatly
