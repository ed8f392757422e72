// The command line of a program: each option, shortened long options,
// wrong options and operands, and "--", on the texts of a made-up program.
#include "host/common/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sweatly {
namespace {

// These tests check command-line handling in two stages: ReadCommandLine and ReadMainCommandLine
// turn words into an outcome (run or not, status, texts, options), and FinishCommandLine writes an
// outcome's texts to streams and returns the exit status. All of them share these short texts, so
// expected output can be spelled out to the last newline.
const ProgramTexts kTexts{.name = "calc", .version = "9.8.7", .license = "L\n", .usage = "U\n"};
// The name, a blank and the version make the first line; the license follows as it stands,
// bringing its own newline.
const std::string kVersion = "calc 9.8.7\nL\n";

// Wraps the part that differs between errors in the name prefix and the closing hint: "extra
// operand 'a'" becomes "calc: extra operand 'a'\nTry 'calc --help'.\n".
std::string Wrong(const std::string& problem) {
  return "calc: " + problem + "\nTry 'calc --help'.\n";
}

// The cases fill these fields by position, so a field added or moved here has to be matched in
// every case of the list.
struct CommandLineCase {
  const char* name;
  // The words after the program's name; the name itself is not among them.
  std::vector<const char*> arguments;
  bool run_program;
  // 0 when the program runs or a text was asked for, 2 when the command line is wrong.
  int exit_status;
  std::string standard_output;
  std::string standard_error;
};

// GoogleTest finds this through the parameter's namespace, so it must stay beside the struct.
// Without it a failure would show the case as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.name;
}

// The instantiation puts "Cases/" before this suite's name, which keeps it apart from the plain
// TEST below that also uses CommandLine.
class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, DecidesWhatToDoAndWhatToPrint) {
  const CommandLineCase& c = GetParam();
  // No options of the program's own are passed here, so "--v" can only mean --version; with
  // "volume" added, as in a later test, the same word is ambiguous.
  const CommandLineOutcome outcome = ReadCommandLine(c.arguments, kTexts);
  EXPECT_EQ(outcome.run_program, c.run_program);
  EXPECT_EQ(outcome.exit_status, c.exit_status);
  EXPECT_EQ(outcome.standard_output, c.standard_output);
  EXPECT_EQ(outcome.standard_error, c.standard_error);
}

// Options are decided in order, and the first help, version or error ends the matter: "-Vh" prints
// the version and "--help --bogus" reports nothing. An operand is an error only if no option
// decides first, so "file -V" still prints the version. The lambda at the end makes each case's
// name part of its test's name, so names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"NoArguments", {}, true, 0, "", ""},
        CommandLineCase{"ShortHelp", {"-h"}, false, 0, "U\n", ""},
        CommandLineCase{"LongHelp", {"--help"}, false, 0, "U\n", ""},
        CommandLineCase{"ShortenedHelp", {"--he"}, false, 0, "U\n", ""},
        CommandLineCase{"ShortVersion", {"-V"}, false, 0, kVersion, ""},
        CommandLineCase{"LongVersion", {"--version"}, false, 0, kVersion, ""},
        CommandLineCase{"ShortenedVersion", {"--v"}, false, 0, kVersion, ""},
        CommandLineCase{"GroupedShortOptions", {"-Vh"}, false, 0, kVersion, ""},
        CommandLineCase{"FirstOptionDecides", {"--help", "--bogus"}, false, 0, "U\n", ""},
        CommandLineCase{"OptionAfterOperand", {"file", "-V"}, false, 0, kVersion, ""},
        CommandLineCase{"UnknownLongOption",
                        {"--bogus", "--help"},
                        false,
                        2,
                        "",
                        Wrong("unrecognized option '--bogus'")},
        CommandLineCase{"LongerThanAnOption",
                        {"--helper"},
                        false,
                        2,
                        "",
                        Wrong("unrecognized option '--helper'")},
        CommandLineCase{
            "EmptyLongName", {"--=x"}, false, 2, "", Wrong("unrecognized option '--=x'")},
        CommandLineCase{"ArgumentToHelp",
                        {"--help=yes"},
                        false,
                        2,
                        "",
                        Wrong("option '--help' doesn't allow an argument")},
        CommandLineCase{"ArgumentToShortened",
                        {"--vers=2"},
                        false,
                        2,
                        "",
                        Wrong("option '--version' doesn't allow an argument")},
        CommandLineCase{"UnknownShortOption", {"-x"}, false, 2, "", Wrong("invalid option -- 'x'")},
        CommandLineCase{"LowerCaseV", {"-v"}, false, 2, "", Wrong("invalid option -- 'v'")},
        CommandLineCase{"Operand", {"150"}, false, 2, "", Wrong("extra operand '150'")},
        CommandLineCase{"FirstOperandNamed", {"a", "b"}, false, 2, "", Wrong("extra operand 'a'")},
        CommandLineCase{"LoneDash", {"-"}, false, 2, "", Wrong("extra operand '-'")},
        CommandLineCase{"EmptyOperand", {""}, false, 2, "", Wrong("extra operand ''")},
        CommandLineCase{"DoubleDashAlone", {"--"}, true, 0, "", ""},
        CommandLineCase{"OptionAfterDoubleDash",
                        {"--", "--help"},
                        false,
                        2,
                        "",
                        Wrong("extra operand '--help'")},
        CommandLineCase{
            "SecondDoubleDash", {"--", "--"}, false, 2, "", Wrong("extra operand '--'")},
        CommandLineCase{"OptionBeforeDoubleDash", {"-h", "--", "x"}, false, 0, "U\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A program's own options beside --help and --version: their values, in
// either form, the prefixes they share with the common ones, and their errors.
TEST(CommandLine, ReadsAProgramsOwnOptions) {
  // The flag says whether the option takes a value. The names overlap on purpose: "volume" shares
  // its "v" with "version", and "mute" is the whole beginning of "mutes".
  const ProgramOption kOwn[] = {{"volume", true}, {"mute", false}, {"mutes", false}};
  using Given = std::vector<GivenOption>;
  struct Case {
    std::vector<const char*> arguments;
    Given options;      // when it runs
    std::string error;  // when it does not
  };
  // An option that needs a value takes the next word whatever it is, so in "--volume 7 --volume
  // --" the last word is a value and not the end of the options. Repeated options are all kept, in
  // order. "--volume=" gives an empty value, which is not the same as a missing one.
  const Case kCases[] = {
      {{"--volume=30", "--mute"}, Given{{"volume", "30"}, {"mute", ""}}, ""},
      {{"--volume", "7", "--volume", "--"}, Given{{"volume", "7"}, {"volume", "--"}}, ""},
      {{"--vo", "5"}, Given{{"volume", "5"}}, ""},
      {{"--volume="}, Given{{"volume", ""}}, ""},
      {{"--mute"}, Given{{"mute", ""}}, ""},  // named in full: not also --mutes
      {{"--mutes"}, Given{{"mutes", ""}}, ""},
      {{"--mu"}, {}, Wrong("option '--mu' is ambiguous; possibilities: '--mute' '--mutes'")},
      {{"--v"}, {}, Wrong("option '--v' is ambiguous; possibilities: '--version' '--volume'")},
      {{"--volume"}, {}, Wrong("option '--volume' requires an argument")},
      {{"--mute=yes"}, {}, Wrong("option '--mute' doesn't allow an argument")},
      {{"--volume", "3", "x"}, {}, Wrong("extra operand 'x'")},
  };
  for (const Case& c : kCases) {
    const CommandLineOutcome outcome = ReadCommandLine(c.arguments, kTexts, kOwn);
    // An empty error marks a case that runs, so one table serves both kinds. Each case has at
    // least one argument, which the labels rely on.
    EXPECT_EQ(outcome.run_program, c.error.empty()) << c.arguments[0];
    EXPECT_EQ(outcome.options, c.options) << c.arguments[0];
    EXPECT_EQ(outcome.standard_error, c.error) << c.arguments[0];
  }
  // The version still answers to its own shortened name.
  EXPECT_EQ(ReadCommandLine(std::vector{"--ver"}, kTexts, kOwn).standard_output, kVersion);
}

// The whole contents of a temporary file written through stream.
std::string Contents(std::FILE* stream) {
  // Writing left the position at the end; rewinding also makes the switch from writing to reading
  // that a stdio stream requires.
  std::rewind(stream);
  std::string text;
  // An int, because a char could not tell EOF from every byte value.
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(FinishCommandLine, WritesEachTextToItsStreamAndReturnsTheStatus) {
  // tmpfile opens for both writing and reading, so Contents can read back what was written.
  std::FILE* output = std::tmpfile();
  std::FILE* error = std::tmpfile();
  ASSERT_TRUE(output && error);
  // Built by hand to have text for both streams at once, which none of the parsed cases above
  // gives.
  CommandLineOutcome outcome{.exit_status = 2, .standard_output = "out\n", .standard_error = "e\n"};
  EXPECT_EQ(FinishCommandLine(outcome, "calc", output, error), 2);
  EXPECT_EQ(Contents(output), "out\n");
  EXPECT_EQ(Contents(error), "e\n");
  std::fclose(output);
  std::fclose(error);
}

// Linux: /dev/full refuses every write with ENOSPC.
TEST(FinishCommandLine, AFailedWriteIsAFailureWithAMessage) {
  std::FILE* output = std::fopen("/dev/full", "w");
  std::FILE* error = std::tmpfile();
  ASSERT_TRUE(output && error);
  // Help's own status is 0, so the failure status expected next can only come from the write.
  const CommandLineOutcome help = ReadCommandLine(std::vector{"--help"}, kTexts);
  EXPECT_EQ(FinishCommandLine(help, "calc", output, error), kCommandLineFailedWrite);
  // The system's wording for ENOSPC. The text is short enough to sit in the stream's buffer, so
  // the error may show only on a flush, and it has to be noticed before FinishCommandLine returns.
  EXPECT_EQ(Contents(error), "calc: write error: No space left on device\n");
  std::fclose(output);
  std::fclose(error);
}

// main's words: the name first, or no words at all; the words after the
// name decide.
TEST(MainCommandLine, SkipsTheNameAndReadsTheRest) {
  const ProgramOption kOwn[] = {{"volume", true}};
  struct Case {
    std::vector<const char*> argv;
    bool run_program;
    std::string standard_output;
    std::vector<GivenOption> options;
  };
  const Case kCases[] = {
      {{}, true, "", {}},  // argc 0: started with no name
      {{"calc"}, true, "", {}},
      {{"calc", "--vol=3"}, true, "", {{"volume", "3"}}},
      {{"calc", "--version"}, false, kVersion, {}},
  };
  for (const Case& c : kCases) {
    // A copy, since the case is const and main's argv ends with a null pointer that argc does not
    // count. For the empty case this gives argc 0 and an array holding just the null.
    std::vector<const char*> argv = c.argv;
    argv.push_back(nullptr);
    const CommandLineOutcome outcome =
        ReadMainCommandLine(int(c.argv.size()), argv.data(), kTexts, kOwn);
    EXPECT_EQ(outcome.run_program, c.run_program) << c.argv.size();
    EXPECT_EQ(outcome.standard_output, c.standard_output) << c.argv.size();
    EXPECT_EQ(outcome.options, c.options) << c.argv.size();
  }
}

}  // namespace
}  // namespace sweatly
