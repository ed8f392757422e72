// A program's whole help text, from its parts.
#include "host/common/help_texts.h"

#include <algorithm>

namespace sweatly {
namespace {

// The options every program has, and what they do.
struct OptionLine {
  std::string_view words;
  std::string_view description;
};
constexpr OptionLine kCommonOptions[] = {
    {"-h, --help", "show this help and exit"},
    {"-V, --version", "show the version and the licence and exit"},
};

// "Options:" and the common options' lines, their descriptions at column.
std::string CommonOptions(size_t column) {
  std::string text = "Options:\n";
  for (const OptionLine& option : kCommonOptions) {
    std::string line = "  " + std::string(option.words);
    line.resize(std::max(column, line.size() + 2), ' ');
    text += line + std::string(option.description) + "\n";
  }
  return text;
}

}  // namespace

std::string HelpText(const HelpParts& parts) {
  const std::string common_options = CommonOptions(parts.description_column);
  std::string text;
  for (std::string_view part :
       {parts.synopsis, std::string_view("\n"), std::string_view(common_options), parts.own_options,
        std::string_view("\n"), kKeysHelp, parts.own_keys, std::string_view("\n"),
        parts.exit_status, std::string_view("\n"), parts.environment, std::string_view("\n"),
        parts.see_also}) {
    text += part;
  }
  return text;
}

}  // namespace sweatly
