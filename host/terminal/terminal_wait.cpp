// The host's waits: an edge-triggered epoll set on Linux, select(2) elsewhere.
#include "host/terminal/terminal_wait.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef __linux__
#include <sys/epoll.h>
#else
#include <sys/select.h>
#endif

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

#ifdef __linux__

TerminalWait::TerminalWait(int input_fd, int wake_fd) : wake_fd_(wake_fd) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_fd_ < 0) Fail("creating the wait on the terminal");
  // The terminal as an edge: reported once per arrival of input (and on a
  // hang-up), never by asking it. The pipe stays readable until drained.
  epoll_event input{};
  input.events = EPOLLIN | EPOLLET;
  input.data.fd = input_fd;
  epoll_event wake{};
  wake.events = EPOLLIN;
  wake.data.fd = wake_fd;
  if (epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, input_fd, &input) != 0 ||
      epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd, &wake) != 0) {
    const int error = errno;
    close(epoll_fd_);
    errno = error;
    Fail("waiting on the terminal");
  }
}

TerminalWait::~TerminalWait() {
  close(epoll_fd_);
}

Readable TerminalWait::Wait(std::optional<std::chrono::nanoseconds> timeout) {
  // Whole milliseconds, rounded up so that the wait never ends before it.
  const int milliseconds =
      timeout ? static_cast<int>(
                    std::chrono::ceil<std::chrono::milliseconds>(Bounded(*timeout)).count())
              : -1;
  epoll_event events[2];
  const int ready = epoll_wait(epoll_fd_, events, 2, milliseconds);
  if (ready < 0 && errno != EINTR) Fail("waiting for the terminal");
  Readable found;
  for (int i = 0; i < ready; ++i) {
    if (events[i].data.fd == wake_fd_) {
      found.wake = true;
    } else {
      found.input = true;
      found.empty_read_hangs_up = (events[i].events & (EPOLLHUP | EPOLLERR)) != 0;
    }
  }
  return found;
}

#else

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

#endif

}  // namespace sweatly
