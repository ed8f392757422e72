// sweatly-window's command line: --help and --version print their texts
// and open no window, so they work with no display at all; a wrong option
// ends with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "sweatly_version.h"

namespace sweatly {
namespace {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the program with no display (or the one given, as NAME=VALUE) and
// no audio device to use, for at most 20 seconds; in the sanitized build
// what SDL's libraries keep is not reported.
Outcome RunWindowProgram(const std::string& arguments, const std::string& display = "") {
  const std::string command =
      "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
      "SDL_AUDIODRIVER=dummy "
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" SWEATLY_LSAN_SUPPRESSIONS " " +
      display + " '" + std::string(SWEATLY_WINDOW_BINARY) + "' " + arguments + " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, count);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(WindowCommandLine, HelpAndVersionNeedNoDisplayAndAWrongOptionIsRefused) {
  const Outcome version = RunWindowProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.substr(0, version.output.find('\n')),
            std::string("sweatly-window ") + kSweatlyVersion);
  const Outcome help = RunWindowProgram("-h");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: sweatly-window [OPTION]\n", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("Alt+Enter"), std::string::npos);
  const Outcome wrong = RunWindowProgram("--full-screen");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.output.find("Try 'sweatly-window --help'."), std::string::npos) << wrong.output;
  for (const char* volume : {"--volume=101", "--volume=-1", "--volume=5x", "--volume="}) {
    const Outcome refused = RunWindowProgram(volume);
    EXPECT_EQ(refused.status, 2) << volume;
    EXPECT_NE(refused.output.find("sweatly-window: invalid volume"), std::string::npos)
        << refused.output;
  }
}

TEST(WindowCommandLine, WithNoDisplayTheProgramSaysSoInOneLineAndFails) {
  const Outcome none = RunWindowProgram("");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.output,
            "sweatly-window: cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY)\n");
  // A display named that does not answer (no X server listens on :659).
  const Outcome unreachable = RunWindowProgram("", "DISPLAY=:659");
  EXPECT_EQ(unreachable.status, 1);
  EXPECT_EQ(unreachable.output,
            "sweatly-window: cannot open a window: no display at DISPLAY=:659\n");
  // A Wayland display by a relative name, with no XDG_RUNTIME_DIR to find
  // it in: not tried, so that no line of Wayland's library comes first.
  const Outcome no_runtime_dir = RunWindowProgram("", "WAYLAND_DISPLAY=wayland-sweatly-none");
  EXPECT_EQ(no_runtime_dir.status, 1);
  EXPECT_EQ(no_runtime_dir.output,
            "sweatly-window: cannot open a window: no display at "
            "WAYLAND_DISPLAY=wayland-sweatly-none\n");
}

// The options' descriptions, the common ones' and the window's own, start
// in one column, and a description's second line under its first.
TEST(WindowCommandLine, HelpAlignsEveryOptionsDescription) {
  const std::string help = RunWindowProgram("--help").output;
  const size_t options = help.find("Options:\n"), end = help.find("\n\n", options);
  ASSERT_NE(options, std::string::npos) << help;
  std::istringstream lines(help.substr(options, end - options));
  std::string line;
  std::getline(lines, line);  // "Options:"
  std::set<size_t> columns;
  int count = 0;
  for (; std::getline(lines, line); ++count) {
    const size_t words = line.find_first_not_of(' ');
    const size_t gap = line[words] == '-' ? line.find("  ", words) : 0;
    columns.insert(line.find_first_not_of(' ', gap));
  }
  EXPECT_GE(count, 7);
  EXPECT_EQ(columns.size(), 1u) << help;
}

}  // namespace
}  // namespace sweatly
