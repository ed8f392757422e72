// The host's waits, in select(2) on every system.
#include "host/terminal/terminal_wait.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace sweatly {
namespace {

// Some systems refuse very long timeouts; a caller that waits longer simply
// waits again.
constexpr auto kLongestWait = std::chrono::hours(24);

std::chrono::nanoseconds Bounded(std::chrono::nanoseconds timeout) {
  return std::clamp<std::chrono::nanoseconds>(timeout, std::chrono::nanoseconds(0), kLongestWait);
}

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TerminalWait::TerminalWait(int input_fd, int wake_fd) : input_fd_(input_fd), wake_fd_(wake_fd) {
  if (input_fd >= FD_SETSIZE || wake_fd >= FD_SETSIZE) {
    errno = EBADF;
    Fail("waiting on a descriptor this large");
  }
}

TerminalWait::~TerminalWait() = default;

Readable TerminalWait::Wait(std::optional<std::chrono::nanoseconds> timeout) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(input_fd_, &readable);
  FD_SET(wake_fd_, &readable);
  // Rounded up to whole microseconds, so that the wait never ends before it.
  timeval limit{};
  if (timeout) {
    const auto left = std::chrono::ceil<std::chrono::microseconds>(Bounded(*timeout));
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    limit = timeval{static_cast<time_t>(seconds.count()),
                    static_cast<suseconds_t>((left - seconds).count())};
  }
  const int ready = select(std::max(input_fd_, wake_fd_) + 1, &readable, nullptr, nullptr,
                           timeout ? &limit : nullptr);
  if (ready < 0 && errno != EINTR) Fail("waiting for the terminal");
  if (ready <= 0) return {};  // the sets say nothing after an error or a timeout
  // Readable, yet nothing to read: the terminal has hung up.
  const bool input = FD_ISSET(input_fd_, &readable) != 0;
  return {input, input, FD_ISSET(wake_fd_, &readable) != 0};
}

}  // namespace sweatly
