// Low-level reading and writing on the terminal's file descriptors.
#pragma once

#include <optional>
#include <string_view>

namespace sweatly {

// Writes all of bytes, going on after interruptions by signals and after a
// descriptor that would block. False when the terminal refuses (e.g. hung up).
bool WriteAll(int fd, std::string_view bytes);

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size the terminal reports, or nothing when it reports none.
std::optional<TerminalSize> ReadTerminalSize(int fd);

}  // namespace sweatly
