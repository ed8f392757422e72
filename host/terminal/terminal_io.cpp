// Low-level reading and writing on the terminal's file descriptors.
#include "host/terminal/terminal_io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace sweatly {
namespace {

// select(2) refuses very long timeouts on some systems; a caller that
// waits longer simply waits again.
constexpr auto kLongestWait = std::chrono::hours(24);

// The timeout rounded up to whole microseconds, so that the wait never ends
// before it.
timeval ToTimeval(std::chrono::nanoseconds timeout) {
  using std::chrono::microseconds;
  const auto left = std::chrono::ceil<microseconds>(
      std::clamp<std::chrono::nanoseconds>(timeout, std::chrono::nanoseconds(0), kLongestWait));
  const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
  return timeval{static_cast<time_t>(seconds.count()),
                 static_cast<suseconds_t>((left - seconds).count())};
}

// Waits until fd takes more output (select(2), as every wait of the host).
void AwaitWritable(int fd) {
  if (fd >= FD_SETSIZE) return;  // cannot be waited on: the write is tried again
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(fd, &writable);
  select(fd + 1, nullptr, &writable, nullptr, nullptr);
}

// Writes what fd takes at once; true when that was all of bytes.
bool WriteWhatFits(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Someone made the descriptor non-blocking: wait until it takes more.
      AwaitWritable(fd);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

void OfferWithoutWaiting(int fd, std::string_view bytes) {
  const int saved_errno = errno;
  // The open file is shared with the shell: non-blocking only meanwhile.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
    if (!WriteWhatFits(fd, bytes)) {
      tcflush(fd, TCOFLUSH);
      WriteWhatFits(fd, bytes);
    }
    fcntl(fd, F_SETFL, flags);
  }
  errno = saved_errno;
}

Readable AwaitReadable(int input_fd, int wake_fd, std::optional<std::chrono::nanoseconds> timeout) {
  if (input_fd >= FD_SETSIZE || wake_fd >= FD_SETSIZE)
    throw std::system_error(EBADF, std::generic_category(), "waiting on a descriptor this large");
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(input_fd, &readable);
  FD_SET(wake_fd, &readable);
  timeval limit{};
  if (timeout) limit = ToTimeval(*timeout);
  const int ready = select(std::max(input_fd, wake_fd) + 1, &readable, nullptr, nullptr,
                           timeout ? &limit : nullptr);
  if (ready < 0 && errno != EINTR)
    throw std::system_error(errno, std::generic_category(), "waiting for the terminal");
  if (ready <= 0) return {};  // the sets say nothing after an error or a timeout
  return {FD_ISSET(input_fd, &readable) != 0, FD_ISSET(wake_fd, &readable) != 0};
}

std::optional<TerminalSize> ReadTerminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
  // A terminal that was never given a size reports zeros.
  if (size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace sweatly
