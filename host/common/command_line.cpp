// The command line of a Sweatly program.
#include "host/common/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace sweatly {
namespace {

// Turns a program's words into one outcome: either start the program with the options collected,
// or end with a text and a status. ReadMainCommandLine drops the program's name and passes the
// rest to ReadCommandLine, where a Reader walks the words once, from left to right. Long options
// are looked up by Candidates in one table of common and own options, and the first word that
// decides ends the walk. Reading prints nothing: the texts wait in the outcome until
// FinishCommandLine writes them.
enum class Request { kHelp, kVersion, kOwn };

struct LongOption {
  std::string_view name;  // without the leading "--"
  Request request;
  bool takes_value = false;
};

// The long options every program has; a shortened name matches the one it starts.
constexpr std::array kCommonOptions = {
    LongOption{"help", Request::kHelp},        // the usage text
    LongOption{"version", Request::kVersion},  // the version and licence
};

// The short options, each the first letter of a long one's meaning.
std::optional<Request> ShortOption(char letter) {
  if (letter == 'h') return Request::kHelp;
  if (letter == 'V') return Request::kVersion;
  return std::nullopt;
}

// Every request but kHelp gets the version text, so kOwn must be sorted out before the call, as
// ReadLongOption does.
CommandLineOutcome Answer(Request request, const ProgramTexts& texts) {
  CommandLineOutcome outcome;
  if (request == Request::kHelp) {
    outcome.standard_output = texts.usage;
  } else {
    outcome.standard_output = std::string(texts.name) + " " + std::string(texts.version) + "\n" +
                              std::string(texts.license);
  }
  return outcome;
}

// The options a written name may mean: the one it names in full, else all
// it is a prefix of.
std::vector<LongOption> Candidates(std::string_view name, std::span<const LongOption> options) {
  std::vector<LongOption> found;
  for (const LongOption& option : options) {
    // A full name drops the prefix matches found so far. With own options "color" and "colors",
    // "--color" would otherwise be ambiguous and could never be given.
    if (option.name == name) return {option};
    // An empty name, as in "--=x", is a prefix of every option; left out here, it ends as
    // unrecognized instead of ambiguous.
    if (!name.empty() && option.name.starts_with(name)) found.push_back(option);
  }
  return found;
}

// Reads the command line's words one after another.
class Reader {
 public:
  Reader(std::span<const char* const> arguments, const ProgramTexts& texts,
         std::span<const ProgramOption> own)
      : arguments_(arguments), texts_(texts) {
    options_.assign(kCommonOptions.begin(), kCommonOptions.end());
    // Own options share the table, so they also narrow the common ones' short forms: with an own
    // "verbose", "--ver" is ambiguous and "--vers" still means version.
    for (const ProgramOption& option : own)
      options_.push_back({option.name, Request::kOwn, option.takes_value});
  }

  CommandLineOutcome Read() {
    std::optional<std::string_view> first_operand;
    bool options_ended = false;
    // The place is a member because ReadLongOption moves it on when it takes the next word as a
    // value.
    for (at_ = 0; at_ < arguments_.size(); ++at_) {
      const std::string_view argument(arguments_[at_]);
      if (options_ended || !IsOption(argument)) {
        // Only remembered, not yet an error: in "file --help" the later option still decides.
        if (!first_operand) first_operand = argument;
      } else if (argument == "--") {
        options_ended = true;
      } else if (argument.starts_with("--")) {
        if (std::optional<CommandLineOutcome> decided = ReadLongOption(argument)) return *decided;
      } else {
        // Short options end the reading either way, since each known letter shows a text and an
        // unknown one is wrong.
        return ReadShortOptions(argument);
      }
    }
    if (first_operand) return Wrong("extra operand '" + std::string(*first_operand) + "'");
    CommandLineOutcome outcome;
    outcome.run_program = true;
    // Moves the collected options out, so a Reader serves for one Read.
    outcome.options = std::move(given_);
    return outcome;
  }

 private:
  // A lone "-" is an operand.
  static bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-';
  }

  CommandLineOutcome Wrong(const std::string& problem) const {
    return WrongCommandLine(texts_, problem);
  }

  // "--name", "--name=value" or "--name value": an outcome when it decides
  // (help, version, a wrong option), nothing when it is one of the program's own.
  std::optional<CommandLineOutcome> ReadLongOption(std::string_view argument) {
    const std::string_view written = argument.substr(2);
    const size_t equals = written.find('=');
    // Without '=' equals is npos, and substr then takes the whole word.
    const std::string_view name = written.substr(0, equals);
    const std::vector<LongOption> found = Candidates(name, options_);
    if (found.empty()) return Wrong("unrecognized option '" + std::string(argument) + "'");
    if (found.size() > 1) {
      std::string possibilities;
      for (const LongOption& option : found)
        possibilities += " '--" + std::string(option.name) + "'";
      return Wrong("option '" + std::string(argument) +
                   "' is ambiguous; possibilities:" + possibilities);
    }
    const LongOption& option = found.front();
    const std::string full = "--" + std::string(option.name);
    // Comes before Answer, so "--help=x" is an error and shows no help.
    if (!option.takes_value && equals != std::string_view::npos)
      return Wrong("option '" + full + "' doesn't allow an argument");
    if (option.request != Request::kOwn) return Answer(option.request, texts_);
    std::string value;
    if (option.takes_value) {
      if (equals != std::string_view::npos) {
        // "--name=" gives an empty value and does not reach for the next word.
        value = std::string(written.substr(equals + 1));
      } else if (at_ + 1 < arguments_.size()) {
        // The next word is the value whatever it looks like, even "--help" or "--"; the loop then
        // goes on after it.
        value = arguments_[++at_];
      } else {
        return Wrong("option '" + full + "' requires an argument");
      }
    }
    given_.push_back({std::string(option.name), std::move(value)});
    return std::nullopt;
  }

  // "-hV": letters of short options, the first deciding.
  CommandLineOutcome ReadShortOptions(std::string_view argument) const {
    // IsOption has made sure of a second character.
    const char letter = argument[1];
    if (const auto request = ShortOption(letter)) return Answer(*request, texts_);
    return Wrong("invalid option -- '" + std::string(1, letter) + "'");
  }

  std::span<const char* const> arguments_;
  // Held by reference, like the words above: both must outlive the Reader, which lives only within
  // ReadCommandLine.
  const ProgramTexts& texts_;
  std::vector<LongOption> options_;
  std::vector<GivenOption> given_;
  size_t at_ = 0;
};

}  // namespace

CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   const ProgramTexts& texts,
                                   std::span<const ProgramOption> own_options) {
  return Reader(arguments, texts, own_options).Read();
}

CommandLineOutcome WrongCommandLine(const ProgramTexts& texts, const std::string& problem) {
  CommandLineOutcome outcome;
  outcome.exit_status = kCommandLineWrong;
  outcome.standard_error = std::string(texts.name) + ": " + problem + "\nTry '" +
                           std::string(texts.name) + " --help'.\n";
  return outcome;
}

CommandLineOutcome ReadMainCommandLine(int argc, const char* const* argv, const ProgramTexts& texts,
                                       std::span<const ProgramOption> own_options) {
  // An argc of 0 gives no words rather than a huge count from -1.
  const std::size_t words = argc > 1 ? static_cast<std::size_t>(argc - 1) : 0;
  return ReadCommandLine(std::span<const char* const>(argv + 1, words), texts, own_options);
}

int FinishCommandLine(const CommandLineOutcome& outcome, std::string_view name, std::FILE* output,
                      std::FILE* error) {
  std::fwrite(outcome.standard_error.data(), 1, outcome.standard_error.size(), error);
  std::fflush(error);
  // Cleared so that a cause left by earlier calls, the writes to error included, is not reported
  // for the output.
  errno = 0;
  std::fwrite(outcome.standard_output.data(), 1, outcome.standard_output.size(), output);
  // Buffered text may fail only when flushed, while ferror still tells of a failure in the fwrite
  // before.
  if (std::fflush(output) != 0 || std::ferror(output)) {
    // Saved first, as fprintf may change errno.
    const int cause = errno;
    std::fprintf(error, "%.*s: write error: %s\n", static_cast<int>(name.size()), name.data(),
                 cause ? std::strerror(cause) : "output failed");
    return kCommandLineFailedWrite;
  }
  return outcome.exit_status;
}

}  // namespace sweatly
