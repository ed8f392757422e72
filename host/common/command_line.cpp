// The command line of a Sweatly program.
#include "host/common/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace sweatly {
namespace {

enum class Request { kHelp, kVersion };

struct LongOption {
  std::string_view name;  // without the leading "--"
  Request request;
};

// The long options; a shortened name matches the one it starts.
constexpr std::array kLongOptions = {
    LongOption{"help", Request::kHelp},        // the usage text
    LongOption{"version", Request::kVersion},  // the version and licence
};

// The short options, each the first letter of a long one's meaning.
std::optional<Request> ShortOption(char letter) {
  if (letter == 'h') return Request::kHelp;
  if (letter == 'V') return Request::kVersion;
  return std::nullopt;
}

CommandLineOutcome Wrong(const ProgramTexts& texts, const std::string& problem) {
  CommandLineOutcome outcome;
  outcome.exit_status = kCommandLineWrong;
  outcome.standard_error = std::string(texts.name) + ": " + problem + "\nTry '" +
                           std::string(texts.name) + " --help'.\n";
  return outcome;
}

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

// "--name" or "--name=value", a full or shortened long option's name. The
// names begin with different letters, so a prefix names at most one.
CommandLineOutcome ReadLongOption(std::string_view argument, const ProgramTexts& texts) {
  const std::string_view written = argument.substr(2);
  const size_t equals = written.find('=');
  const std::string_view name = written.substr(0, equals);
  const auto found = std::find_if(
      kLongOptions.begin(), kLongOptions.end(),
      [&](const auto& option) { return !name.empty() && option.name.starts_with(name); });
  if (found == kLongOptions.end()) {
    return Wrong(texts, "unrecognized option '" + std::string(argument) + "'");
  }
  if (equals != std::string_view::npos) {
    return Wrong(texts, "option '--" + std::string(found->name) + "' doesn't allow an argument");
  }
  return Answer(found->request, texts);
}

// "-hV": letters of short options, the first deciding.
CommandLineOutcome ReadShortOptions(std::string_view argument, const ProgramTexts& texts) {
  const char letter = argument[1];
  if (const auto request = ShortOption(letter)) return Answer(*request, texts);
  return Wrong(texts, "invalid option -- '" + std::string(1, letter) + "'");
}

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   const ProgramTexts& texts) {
  std::optional<std::string_view> first_operand;
  bool options_ended = false;
  for (const char* text : arguments) {
    const std::string_view argument(text);
    if (options_ended || !IsOption(argument)) {
      if (!first_operand) first_operand = argument;
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument.starts_with("--")) {
      return ReadLongOption(argument, texts);
    } else {
      return ReadShortOptions(argument, texts);
    }
  }
  if (first_operand) return Wrong(texts, "extra operand '" + std::string(*first_operand) + "'");
  CommandLineOutcome outcome;
  outcome.run_program = true;
  return outcome;
}

int FinishCommandLine(const CommandLineOutcome& outcome, std::string_view name, std::FILE* output,
                      std::FILE* error) {
  std::fwrite(outcome.standard_error.data(), 1, outcome.standard_error.size(), error);
  std::fflush(error);
  errno = 0;
  std::fwrite(outcome.standard_output.data(), 1, outcome.standard_output.size(), output);
  if (std::fflush(output) != 0 || std::ferror(output)) {
    const int cause = errno;
    std::fprintf(error, "%.*s: write error: %s\n", static_cast<int>(name.size()), name.data(),
                 cause ? std::strerror(cause) : "output failed");
    return kCommandLineFailedWrite;
  }
  return outcome.exit_status;
}

}  // namespace sweatly
