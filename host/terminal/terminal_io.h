// Low-level reading and writing on the terminal's file descriptors.
#pragma once

#include <chrono>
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

// What a wait found readable.
struct Readable {
  bool input = false;  // the terminal: keys, or a hang-up
  bool wake = false;   // the signal pipe
};

// Sleeps in select(2) (poll(2) does not take terminals everywhere) until
// input_fd or wake_fd is readable, a signal interrupts, or timeout has
// passed (none: no limit). A timeout of more than a day waits a day.
// Throws std::system_error when the wait fails.
Readable AwaitReadable(int input_fd, int wake_fd, std::optional<std::chrono::nanoseconds> timeout);

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size the terminal reports, or nothing when it reports none.
std::optional<TerminalSize> ReadTerminalSize(int fd);

}  // namespace sweatly
