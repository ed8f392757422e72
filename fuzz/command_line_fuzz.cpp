// Feeds arbitrary argument lists to ReadCommandLine (the bytes split into
// arguments at each NUL, as argv cannot hold one) and checks what its rules
// promise, whatever the arguments hold:
// - an outcome either starts the program with no text, or prints help or
//   version on standard output with status 0, or a complaint on standard
//   error with status 2, never both texts;
// - the first option decides: arguments after it change nothing;
// - how the bytes are split into arguments does not matter where the rules
//   say it should not: a cluster of short options -abc reads as -a -b -c,
//   and operand bytes however split never start the program or change the
//   status;
// - "--" makes every argument after it an operand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/command_line.h"

namespace {

using sweatly::CommandLineOutcome;
using sweatly::ProgramTexts;
using Arguments = std::vector<std::string>;

const ProgramTexts kTexts{
    .name = "prog", .version = "1.2.3", .license = "licence\n", .usage = "usage\n"};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "command line: %s\n", what);
  std::abort();
}

CommandLineOutcome Read(const Arguments& arguments) {
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return sweatly::ReadCommandLine(pointers, kTexts);
}

bool Same(const CommandLineOutcome& a, const CommandLineOutcome& b) {
  return a.run_program == b.run_program && a.exit_status == b.exit_status &&
         a.standard_output == b.standard_output && a.standard_error == b.standard_error;
}

bool IsOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-';
}

void CheckShape(const CommandLineOutcome& outcome) {
  if (outcome.run_program) {
    Require(outcome.standard_output.empty() && outcome.standard_error.empty(), "run with a text");
    Require(outcome.exit_status == sweatly::kCommandLineDone, "run with a status");
    return;
  }
  Require(outcome.standard_output.empty() != outcome.standard_error.empty(), "not one text");
  if (!outcome.standard_output.empty()) {
    Require(outcome.exit_status == sweatly::kCommandLineDone, "a text on output, not status 0");
    Require(outcome.standard_output == kTexts.usage ||
                outcome.standard_output == "prog 1.2.3\nlicence\n",
            "output other than help or version");
  } else {
    Require(outcome.exit_status == sweatly::kCommandLineWrong, "a complaint, not status 2");
    Require(outcome.standard_error.starts_with("prog: ") &&
                outcome.standard_error.ends_with("\nTry 'prog --help'.\n"),
            "a complaint of the wrong form");
  }
}

// The index of the first option before any "--", or the size if none.
size_t FirstOption(const Arguments& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--") return arguments.size();
    if (IsOption(arguments[i])) return i;
  }
  return arguments.size();
}

void CheckFirstOptionDecides(const Arguments& arguments, const CommandLineOutcome& outcome) {
  const size_t first = FirstOption(arguments);
  if (first == arguments.size()) {
    // Only operands (every argument but the first "--"): the program runs
    // exactly when there are none.
    bool ended = false;
    size_t operands = 0;
    for (const std::string& argument : arguments) {
      if (!ended && argument == "--")
        ended = true;
      else
        ++operands;
    }
    Require(outcome.run_program == (operands == 0), "operands and running disagree");
    return;
  }
  const Arguments up_to(arguments.begin(), arguments.begin() + first + 1);
  Require(Same(Read(up_to), outcome), "an argument after the first option changed the outcome");
  Require(Same(Read({arguments[first]}), outcome), "operands before the option changed it");
}

// -abc as -a -b -c, wherever such a cluster stands.
void CheckClustersSplit(const Arguments& arguments, const CommandLineOutcome& outcome) {
  Arguments split;
  for (const std::string& argument : arguments) {
    const bool cluster = argument.size() > 2 && argument[0] == '-' && argument[1] != '-' &&
                         argument.find('-', 1) == std::string::npos;
    if (!cluster) {
      split.push_back(argument);
      continue;
    }
    for (size_t i = 1; i < argument.size(); ++i) split.push_back(std::string("-") + argument[i]);
  }
  // After "--" a cluster is an operand and splitting it adds operands: only
  // a line that does not end its options is compared.
  for (const std::string& argument : arguments)
    if (argument == "--") return;
  Require(Same(Read(split), outcome), "a cluster of short options read unlike its letters");
}

// Operands joined into one, or cut into single bytes: the same status, and
// never a start.
void CheckOperandSplits(const Arguments& arguments, const CommandLineOutcome& outcome) {
  std::string joined;
  for (const std::string& argument : arguments) {
    if (argument.empty() || argument[0] == '-') return;
    joined += argument;
  }
  if (joined.empty()) return;
  Arguments bytes;
  for (char c : joined) bytes.emplace_back(1, c);
  for (const Arguments& other : {Arguments{joined}, bytes}) {
    const CommandLineOutcome again = Read(other);
    Require(!again.run_program && again.exit_status == outcome.exit_status,
            "operands split otherwise gave another status");
  }
}

// Behind "--" nothing is an option.
void CheckEndOfOptions(const Arguments& arguments) {
  Arguments ended{"--"};
  ended.insert(ended.end(), arguments.begin(), arguments.end());
  const CommandLineOutcome outcome = Read(ended);
  Require(outcome.run_program == arguments.empty(), "an argument after -- ran as an option");
  if (!arguments.empty())
    Require(outcome.standard_error ==
                "prog: extra operand '" + arguments[0] + "'\nTry 'prog --help'.\n",
            "after --, not the first operand named");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Arguments arguments;
  if (!bytes.empty()) {
    for (size_t start = 0;;) {
      const size_t end = bytes.find('\0', start);
      arguments.emplace_back(bytes.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  const CommandLineOutcome outcome = Read(arguments);
  CheckShape(outcome);
  Require(Same(Read(arguments), outcome), "the same line read twice differently");
  CheckFirstOptionDecides(arguments, outcome);
  CheckClustersSplit(arguments, outcome);
  CheckOperandSplits(arguments, outcome);
  CheckEndOfOptions(arguments);
  return 0;
}
