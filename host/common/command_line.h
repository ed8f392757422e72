// The command line of a Sweatly program: -h/--help, -V/--version and --,
// read by GNU and POSIX conventions before the program touches anything.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sweatly {

// Exit statuses of a command line that does not start the program.
inline constexpr int kCommandLineDone = 0;         // help or version shown
inline constexpr int kCommandLineWrong = 2;        // an unknown option or an operand
inline constexpr int kCommandLineFailedWrite = 1;  // the text could not be written

// What a program shows for its options; each text ends with a line end.
struct ProgramTexts {
  std::string_view name;     // in messages and in "Try 'NAME --help'."
  std::string_view version;  // the number printed after the name
  std::string_view license;  // the line printed under the version
  std::string_view usage;    // the whole help text
};

// A long option of one program's own, beside --help and --version.
struct ProgramOption {
  std::string_view name;     // without the leading "--"
  bool takes_value = false;  // "--name=VALUE" or "--name VALUE"
};

// One of the program's own options as given.
struct GivenOption {
  std::string name;   // the full name, however shortened when given
  std::string value;  // empty for an option without one
  bool operator==(const GivenOption&) const = default;
};

// What the command line asks for: start the program with the options
// given, or print a text and end with a status.
struct CommandLineOutcome {
  bool run_program = false;
  int exit_status = kCommandLineDone;
  std::string standard_output;
  std::string standard_error;
  std::vector<GivenOption> options = {};  // in the order given
};

// Reads the arguments after the program name. Options come in any order and
// may be mixed with operands; the first of --help, --version or a wrong
// option decides, and an operand is wrong only when no option decided.
// Long options may be shortened to any unambiguous prefix (--vers).
CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   const ProgramTexts& texts,
                                   std::span<const ProgramOption> own_options = {});

// Reads main's command line: argv holds argc words, the program's name first.
CommandLineOutcome ReadMainCommandLine(int argc, const char* const* argv, const ProgramTexts& texts,
                                       std::span<const ProgramOption> own_options = {});

// The outcome of a command line found wrong after reading: the problem on
// standard error with the hint at --help, status kCommandLineWrong.
CommandLineOutcome WrongCommandLine(const ProgramTexts& texts, const std::string& problem);

// Writes the outcome's texts and returns its exit status, or
// kCommandLineFailedWrite with a message on error when the output could not
// be written (a full disk, say), so that a lost text never ends as a success.
int FinishCommandLine(const CommandLineOutcome& outcome, std::string_view name, std::FILE* output,
                      std::FILE* error);

}  // namespace sweatly
