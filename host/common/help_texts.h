// Texts that every Sweatly program shows the same way in its help and
// version output.
#pragma once

#include <string>
#include <string_view>

namespace sweatly {

// Printed under the version number.
inline constexpr std::string_view kLicenseLine =
    "Copyright (c) 2026 the Sweatly authors. MIT License; there is NO WARRANTY.\n";

// The keys of the calculator, in a few lines.
inline constexpr std::string_view kKeysHelp =
    "Keys:\n"
    "  weight, minutes  type the number; Left, Right, Home, End, Backspace, Del and\n"
    "                   Ins edit; Enter takes it, Up or Down go on without it\n"
    "  activity list    Up or ~ moves up, Down or ` moves down; Enter picks\n"
    "  the question     Y does another calculation, N ends the program\n"
    "  Esc in a field or the list ends the program.\n";

// A program's whole help text: its synopsis, the options, the calculator's
// keys and the program's own, its exit statuses, its environment and where
// its manual is, the parts apart by blank lines. Implemented in
// help_texts.cpp.
struct HelpParts {
  std::string_view synopsis;
  std::string_view own_options = {};  // lines under the common options, if any
  // Where the options' descriptions start, counted from 0: the own
  // options' column, which the common options' lines are aligned to.
  size_t description_column = 17;
  std::string_view own_keys;
  std::string_view exit_status;
  std::string_view environment;
  std::string_view see_also;
};
std::string HelpText(const HelpParts& parts);

}  // namespace sweatly
