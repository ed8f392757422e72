// Sweatly in a window: opens the window, runs the calculator in it, and
// ends when the program ends or the window is closed.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "calculator/calculation_loop.h"
#include "console/console.h"
#include "console/environment.h"
#include "console/run_program.h"
#include "host/common/command_line.h"
#include "host/common/diagnostic.h"
#include "host/common/help_texts.h"
#include "host/common/process_environment.h"
#include "host/pixels/font/cp437_font.h"
#include "host/sdl/usage_text.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_options.h"
#include "sweatly_version.h"

namespace sweatly {
namespace {

constexpr int kClosed = 0;  // closing the window is a normal end
constexpr int kFailed = 1;  // no window could be opened, or the host failed

int RunInWindow(const WindowOptions& options) {
  try {
    WindowHost host(BuiltInFont(), options);
    Console console(host.Ports());
    const ProgramResult result = RunProgram(console, RunCalculator);
    if (!result.report.empty()) {
      WriteDiagnostic(STDERR_FILENO, {result.report, "sweatly-window: " + result.explanation});
      // The report line stays in sight, as it stays on the PC's screen
      // after the program, until a key or the window's close.
      try {
        host.HoldUntilDismissed();
      } catch (const WindowClosed&) {
      }
    }
    return result.exit_status;
  } catch (const WindowClosed&) {
    return kClosed;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sweatly-window: %s\n", error.what());
    return kFailed;
  }
}

}  // namespace
}  // namespace sweatly

int main(int argc, char** argv) {
  using namespace sweatly;
  // The options come first, so that --help and --version open no window.
  const std::string usage = WindowUsageText();
  const ProgramTexts texts{.name = "sweatly-window",
                           .version = kSweatlyVersion,
                           .license = kLicenseLine,
                           .usage = usage};
  const CommandLineOutcome command_line = ReadMainCommandLine(argc, argv, texts, kWindowOptions);
  if (!command_line.run_program) return FinishCommandLine(command_line, texts.name, stdout, stderr);
  const WindowOptionsRead options = ReadWindowOptions(command_line.options);
  if (!options.problem.empty())
    return FinishCommandLine(WrongCommandLine(texts, options.problem), texts.name, stdout, stderr);
  // Read once at start-up; nothing in a window depends on them.
  [[maybe_unused]] const EnvironmentSettings settings = ReadEnvironment(ProcessEnvironment());
  return RunInWindow(options.options);
}
