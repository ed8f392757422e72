// The host's one way to sleep: until the terminal has input, the signal pipe
// is readable, or a timeout has passed.
#pragma once

#include <chrono>
#include <optional>

namespace sweatly {

// What a wait found.
struct Readable {
  // The terminal: keys may be there, or it hung up. Only a hint: a read may
  // find nothing (someone else took the input) and must not wait then.
  bool input = false;
  // A read that finds nothing means that the terminal hung up.
  bool empty_read_hangs_up = false;
  bool wake = false;  // the signal pipe
};

// select(2) on every system: poll(2) does not take terminals everywhere, and
// a call of one system only would leave the others' wait untested. (On Linux,
// asking a terminal whether it is readable first waits for the kernel's own
// delivery of the key just read, which costs a few microseconds per key.)
class TerminalWait {
 public:
  // Throws std::system_error when the descriptors cannot be waited on.
  TerminalWait(int input_fd, int wake_fd);
  ~TerminalWait();
  TerminalWait(const TerminalWait&) = delete;
  TerminalWait& operator=(const TerminalWait&) = delete;

  // Sleeps until there is new input or a hang-up, the wake descriptor is
  // readable, a signal interrupts, or timeout has passed (none: no limit).
  // A timeout of more than a day waits a day. Throws std::system_error
  // when the wait fails.
  Readable Wait(std::optional<std::chrono::nanoseconds> timeout);

 private:
  int input_fd_;
  int wake_fd_;
};

}  // namespace sweatly
