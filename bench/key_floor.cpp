// The floor under the CPU a key costs on a pseudo-terminal: a trivial child
// that per key only waits, reads the key and writes a frame of fixed size,
// under the same harness as sweatly_program_bench (forkpty, 80x25, keys a
// fixed time apart, CPU from the child's CPU clock, which counts the kernel
// time of its system calls and of its wake-ups). Whatever a real program
// adds to a key, it cannot go below this on the same machine.
//
//   sweatly_key_floor [--bytes N] [--keys N]
//     --bytes  the size of the frame written per key (default 100)
//     --keys   keys per run (default 190); each spacing runs 5 times
//   sweatly_key_floor --child [--bytes N]
//     is the select child itself on its terminal, for a harness of its own
//     (sweatly_peer_bench runs it beside the program in every round)
//
// Two children: "select" waits in select(2), as the terminal host does;
// "epoll" in an edge-triggered epoll set (Linux only), which skips the wait
// a terminal's readiness check makes for the kernel's own delivery of the
// key. Prints the median and the range of the runs.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

enum class Waiter { kSelect, kEpoll };

[[noreturn]] void Echo(Waiter waiter, size_t frame_bytes) {
  termios raw{};
  tcgetattr(STDIN_FILENO, &raw);
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const std::string frame(frame_bytes, 'x');
  const int epoll_fd = epoll_create1(0);
  epoll_event input{};
  input.events = EPOLLIN | EPOLLET;
  epoll_ctl(epoll_fd, EPOLL_CTL_ADD, STDIN_FILENO, &input);
  for (;;) {
    if (waiter == Waiter::kSelect) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(STDIN_FILENO, &readable);
      select(STDIN_FILENO + 1, &readable, nullptr, nullptr, nullptr);
    } else {
      epoll_event event{};
      epoll_wait(epoll_fd, &event, 1, -1);
    }
    char key[4096];
    if (read(STDIN_FILENO, key, sizeof key) <= 0) _exit(0);
    if (write(STDOUT_FILENO, frame.data(), frame.size()) < 0) _exit(1);
  }
}

double ChildCpuMicroseconds(pid_t pid) {
  clockid_t clock;
  timespec spent{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0) return 0;
  return spent.tv_sec * 1e6 + spent.tv_nsec / 1e3;
}

// Reads what has come within timeout_ms; false when nothing came.
bool ReadSome(int master, int timeout_ms) {
  pollfd ready{master, POLLIN, 0};
  if (poll(&ready, 1, timeout_ms) <= 0) return false;
  char buffer[16384];
  return read(master, buffer, sizeof buffer) > 0;
}

// One run: CPU per key of the child, keys spacing_ms apart.
double Run(Waiter waiter, size_t frame_bytes, int keys, int spacing_ms) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return 0;
  if (pid == 0) Echo(waiter, frame_bytes);
  while (ReadSome(master, 100)) {
  }
  const double before = ChildCpuMicroseconds(pid);
  Steady::time_point next = Steady::now();
  for (int key = 0; key < keys; ++key) {
    std::this_thread::sleep_until(next);
    next = Steady::now() + std::chrono::milliseconds(spacing_ms);
    if (write(master, "\x1b[B", 3) != 3) break;  // cursor down
    ReadSome(master, 1000);                      // the frame
  }
  const double spent = ChildCpuMicroseconds(pid) - before;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(master);
  return spent / keys;
}

}  // namespace

int main(int argc, char** argv) {
  size_t frame_bytes = 100;
  int keys = 190;
  bool child = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--child") == 0) child = true;
    if (i + 1 >= argc) continue;
    if (std::strcmp(argv[i], "--bytes") == 0) frame_bytes = std::strtoul(argv[++i], nullptr, 10);
    if (std::strcmp(argv[i], "--keys") == 0) keys = std::atoi(argv[++i]);
  }
  if (child) Echo(Waiter::kSelect, frame_bytes);
  constexpr int kRuns = 5;
  std::printf("| child | keys apart | CPU per key, median of %d (min, max) |\n|---|--:|--:|\n",
              kRuns);
  for (int spacing_ms : {30, 2}) {
    for (Waiter waiter : {Waiter::kSelect, Waiter::kEpoll}) {
      std::vector<double> runs;
      for (int run = 0; run < kRuns; ++run)
        runs.push_back(Run(waiter, frame_bytes, keys, spacing_ms));
      std::sort(runs.begin(), runs.end());
      std::printf("| %s, %zu-byte frame | %d ms | %.1f us (%.1f, %.1f) |\n",
                  waiter == Waiter::kSelect ? "select" : "epoll", frame_bytes, spacing_ms,
                  runs[kRuns / 2], runs.front(), runs.back());
    }
  }
  return 0;
}
