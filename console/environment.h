// The four start-up variables that tune the console to the display adapter
// and the coprocessor. Read once at start-up; on this host they change
// nothing visible.
#pragma once

#include <optional>

namespace sweatly {

struct EnvironmentSettings {
  std::optional<bool> coprocessor;  // 87
  std::optional<bool> snow_check;   // CGASNOWCHK
  std::optional<bool> hercules;     // HERC
  std::optional<bool> vga;          // VGA
};

// Reads the settings from an environment block (entries "NAME=value",
// ended by a null pointer).
EnvironmentSettings ReadEnvironment(const char* const* environment);

}  // namespace sweatly
