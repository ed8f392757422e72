// Low-level reading and writing on the terminal's file descriptors.
#pragma once

#include <optional>
#include <string_view>

namespace sweatly {

// Writes all of bytes, going on after interruptions by signals and after a
// descriptor that would block. False when the terminal refuses (e.g. hung up).
bool WriteAll(int fd, std::string_view bytes);

// Writes bytes without ever waiting for the terminal, for the end by a
// signal: when the terminal cannot take them all at once (it has stopped
// reading), the output still queued for it (an abandoned frame) is thrown
// away to make room and they are written once more; what still does not
// fit is dropped. Async-signal-safe.
void OfferWithoutWaiting(int fd, std::string_view bytes);

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size the terminal reports, or nothing when it reports none.
std::optional<TerminalSize> ReadTerminalSize(int fd);

}  // namespace sweatly
