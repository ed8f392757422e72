// The start-up variables: a name, then '=' or a blank, then a value whose
// first character says yes (Y, T) or no (N, F) in either case.
#include "console/environment.h"

#include <string_view>

#include "console/values.h"

namespace sweatly {
namespace {

std::optional<bool> YesOrNo(char first) {
  switch (AsciiUpper(static_cast<unsigned char>(first))) {
    case 'Y':  // yes
    case 'T':  // true
      return true;
    case 'N':  // no
    case 'F':  // false
      return false;
    default:
      return std::nullopt;
  }
}

// The first entry of that name decides; a value of any other kind counts
// as not set.
std::optional<bool> Setting(const char* const* environment, std::string_view name) {
  for (; environment != nullptr && *environment != nullptr; ++environment) {
    const std::string_view entry(*environment);
    if (entry.size() <= name.size() || entry.substr(0, name.size()) != name) continue;
    const char separator = entry[name.size()];
    if (separator != '=' && separator != ' ') continue;
    if (entry.size() == name.size() + 1) return std::nullopt;
    return YesOrNo(entry[name.size() + 1]);
  }
  return std::nullopt;
}

}  // namespace

EnvironmentSettings ReadEnvironment(const char* const* environment) {
  EnvironmentSettings settings;
  settings.coprocessor = Setting(environment, "87");
  settings.snow_check = Setting(environment, "CGASNOWCHK");
  settings.hercules = Setting(environment, "HERC");
  settings.vga = Setting(environment, "VGA");
  return settings;
}

}  // namespace sweatly
