// Sweatly on a terminal: reads the command line, checks that the terminal
// can run it, takes the terminal, runs the calculator, and gives the
// terminal back exactly as it was found, whichever way the run ends.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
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
#include "host/terminal/startup_checks.h"
#include "host/terminal/terminal_capabilities.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/usage_text.h"
#include "sweatly_version.h"

namespace sweatly {
namespace {

constexpr int kRefused = 1;             // the terminal cannot run the program
constexpr int kFailed = 1;              // an error of the host itself
constexpr int kSignalStatusBase = 128;  // ended by a signal: 128 + its number

// Takes the terminal, runs the program and gives the terminal back. The
// host's destructor gives it back on every way out of the try block.
int RunOnTerminal(RenderOptions options, TerminalSize size) {
  try {
    TerminalHost host(STDIN_FILENO, STDOUT_FILENO, options, size);
    Console console(host.Ports());
    const ProgramResult result = RunProgram(console, RunCalculator);
    host.Leave();
    // The report line stays visible after the main screen is back, and
    // the next line says what it means.
    if (!result.report.empty())
      WriteDiagnostic(STDERR_FILENO, {result.report, "sweatly: " + result.explanation});
    return result.exit_status;
  } catch (const EndedBySignal& ended) {
    return kSignalStatusBase + ended.signal;
  } catch (const std::exception& error) {
    WriteDiagnostic(STDERR_FILENO,
                    {std::string("sweatly: stopped by an unexpected error: ") + error.what()});
    return kFailed;
  } catch (...) {
    WriteDiagnostic(STDERR_FILENO, {"sweatly: stopped by an unexpected error"});
    return kFailed;
  }
}

// The character set of the user's locale, the one thing the program takes
// from it: it chooses UTF-8 or the line-drawing set. The program then runs
// in the "C" locale, so that numbers, letter cases and messages are the
// same for every user.
std::string UserCodeset() {
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  return codeset;
}

}  // namespace
}  // namespace sweatly

int main(int argc, char** argv) {
  using namespace sweatly;
  // The options come first, so that --help and --version work from pipes
  // and scripts and leave the terminal alone.
  const std::string usage = TerminalUsageText();
  const ProgramTexts texts{
      .name = "sweatly", .version = kSweatlyVersion, .license = kLicenseLine, .usage = usage};
  const CommandLineOutcome command_line = ReadMainCommandLine(argc, argv, texts);
  if (!command_line.run_program) return FinishCommandLine(command_line, texts.name, stdout, stderr);
  const TerminalFacts facts = ExamineTerminal(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM"));
  if (const auto refusal = StartupRefusal(facts)) {
    WriteDiagnostic(STDERR_FILENO, {*refusal});
    return kRefused;
  }
  // Read once at start-up; nothing on a terminal depends on them.
  [[maybe_unused]] const EnvironmentSettings settings = ReadEnvironment(ProcessEnvironment());
  const std::string codeset = UserCodeset();
  const RenderOptions options = ChooseRenderOptions({.term = std::getenv("TERM"),
                                                     .colorterm = std::getenv("COLORTERM"),
                                                     .no_color = std::getenv("NO_COLOR"),
                                                     .codeset = codeset.c_str(),
                                                     .term_program = std::getenv("TERM_PROGRAM")});
  return RunOnTerminal(options, *facts.size);
}
