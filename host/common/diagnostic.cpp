#include "host/common/diagnostic.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sweatly {

void WriteDiagnostic(int fd, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  // Ignored, a SIGPIPE is never made: the write fails with EPIPE instead.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
    if (written > 0) {
      at += static_cast<size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until it takes more.
      pollfd writable{fd, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      break;  // gone or full: the lines are lost, the status is kept
    }
  }
  sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace sweatly
