// A program's whole help text, from its parts.
#include "host/common/help_texts.h"

#include "host/common/command_line.h"

namespace sweatly {

// Joins the parts in a fixed order, where each lone line end makes a blank line between sections;
// an empty own_options simply adds nothing under the common options.
std::string HelpText(const HelpParts& parts) {
  std::string text;
  for (std::string_view part :
       {parts.synopsis, std::string_view("\n"), kOptionsHelp, parts.own_options,
        std::string_view("\n"), kKeysHelp, parts.own_keys, std::string_view("\n"),
        parts.exit_status, std::string_view("\n"), parts.environment, std::string_view("\n"),
        parts.see_also}) {
    text += part;
  }
  return text;
}

}  // namespace sweatly
