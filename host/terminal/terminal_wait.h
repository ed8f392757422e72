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

// On Linux an epoll set that reports new terminal input as an edge: a wait
// with none sleeps at once. Asking a terminal whether it is readable (as
// select(2) and level-triggered epoll do on every wait) makes the kernel
// first wait for its own delivery of the key just read, a second sleep per
// key. Elsewhere select(2) (poll(2) does not take terminals everywhere).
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
#ifdef __linux__
  int epoll_fd_ = -1;  // the terminal as an edge, the wake descriptor as a level
#else
  int input_fd_;
#endif
  int wake_fd_;
};

}  // namespace sweatly
