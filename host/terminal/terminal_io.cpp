// Low-level reading and writing on the terminal's file descriptors.
#include "host/terminal/terminal_io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace sweatly {
namespace {

// Waits until fd takes more output (select(2): poll(2) does not take
// terminals everywhere).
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

std::optional<TerminalSize> ReadTerminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
  // A terminal that was never given a size reports zeros.
  if (size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace sweatly
