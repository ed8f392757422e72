// The lines for standard error: written whole through short writes and a
// descriptor someone made non-blocking, and lost quietly, without SIGPIPE,
// where no one reads them.
#include "host/common/diagnostic.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace sweatly {
namespace {

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    read_end = fds[0], write_end = fds[1];
  }
  ~Pipe() {
    if (read_end >= 0) close(read_end);
    if (write_end >= 0) close(write_end);
  }
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = read(read_end, buffer, sizeof buffer)) > 0;) all.append(buffer, size_t(n));
    return all;
  }
};

// A pipe of one page with one byte of room takes one byte of a long line
// and then none until it is read: the line still arrives whole after what
// was there.
TEST(Diagnostic, ALineArrivesWholeThroughAOneByteWrite) {
  Pipe pipe;
  const long page = sysconf(_SC_PAGESIZE);
  ASSERT_EQ(fcntl(pipe.write_end, F_SETPIPE_SZ, int(page)), page);
  const std::string before(size_t(page) - 1, 'x');
  ASSERT_EQ(write(pipe.write_end, before.data(), before.size()), ssize_t(before.size()));
  ASSERT_EQ(fcntl(pipe.write_end, F_SETFL, O_NONBLOCK), 0);
  const std::string line(2 * size_t(page), 'e');
  std::string read_back;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    read_back = pipe.ReadAll();
  });
  WriteDiagnostic(pipe.write_end, {line});
  close(pipe.write_end);
  pipe.write_end = -1;
  reader.join();
  EXPECT_EQ(read_back.size(), before.size() + line.size() + 1);
  EXPECT_EQ(read_back, before + line + "\n");
}

volatile sig_atomic_t sigpipes = 0;
void CountSigpipe(int) {
  sigpipes = sigpipes + 1;
}

// No SIGPIPE reaches the program, and SIGPIPE's handling is as it was after.
TEST(Diagnostic, APipeNoOneReadsLosesTheLinesAndNothingElse) {
  Pipe pipe;
  close(pipe.read_end);
  pipe.read_end = -1;
  struct sigaction counting {};
  counting.sa_handler = CountSigpipe;
  sigemptyset(&counting.sa_mask);
  struct sigaction previous {};
  sigaction(SIGPIPE, &counting, &previous);
  sigpipes = 0;
  WriteDiagnostic(pipe.write_end, {"error 6: lost"});
  struct sigaction after {};
  sigaction(SIGPIPE, &previous, &after);
  EXPECT_EQ(sigpipes, 0);
  EXPECT_EQ(after.sa_handler, &CountSigpipe);
}

}  // namespace
}  // namespace sweatly
