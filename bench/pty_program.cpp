/*
 * Runs a child program on a pseudo-terminal and measures it from outside. Output comes in through
 * ReadSome, which stamps its arrival, counts the bytes, tracks the cursor key mode and feeds the
 * emulator; the waiting methods are loops around it that differ in when they stop. Whatever the
 * emulator answers goes back to the child through Send. The process figures are looked up by pid_,
 * so take them before Wait or Stop, which reap the child and set pid_ to -1.
 */
#include "bench/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "bench/cell_look.h"

namespace sweatly::bench {
namespace {

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int MillisecondsLeft(Steady::time_point deadline) {
  // Rounds up so that 0.3 ms left becomes 1, not a zero timeout that would make callers spin. A
  // passed deadline gives 0, because poll takes a negative timeout as endless.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// The value of a "Name: value" line of a /proc file, or -1.
long ProcField(const std::string& path, const std::string& name) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    // A match at position 0 only, so the name must begin the line. strtol skips the blanks and
    // stops at a unit: "VmHWM:   5120 kB" gives 5120.
    if (line.rfind(name, 0) == 0) return std::strtol(line.c_str() + name.size(), nullptr, 10);
  }
  return -1;
}

}  // namespace

PtyProgram::PtyProgram(const std::string& binary, const std::string& term,
                       const std::vector<std::string>& arguments) {
  model_.OnAnswer([this](std::string_view answer) { Send(answer); });
  winsize size{};
  size.ws_row = kTerminalRows;
  size.ws_col = kTerminalColumns;
  started_ = Steady::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) Fail("forkpty");
  if (pid_ == 0) {
    setenv("TERM", term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    // Curses programs let these two override the window size set above.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only if execv failed. _exit leaves the parent's copied stdio buffers and exit
    // handlers alone.
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  // Wait leaves pid_ at -1, and kill(-1) would signal every process the user may signal, hence the
  // test. The terminal is closed afterwards because Stop still reads from it.
  if (pid_ > 0) Stop();
  if (master_ >= 0) close(master_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("writing to the program");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// True only if bytes were taken in; a timeout, an interrupting signal and the child's end all give
// false.
bool PtyProgram::ReadSome(int timeout_ms) {
  pollfd watched{master_, POLLIN, 0};
  const int ready = poll(&watched, 1, timeout_ms);
  if (ready < 0 && errno != EINTR) Fail("poll");
  if (ready <= 0) return false;
  char buffer[16384];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  last_arrival_ = Steady::now();
  if (n <= 0) return false;  // the program has ended (EIO) or nothing came
  bytes_read_ += n;
  const std::string_view bytes(buffer, static_cast<size_t>(n));
  NoteKeyMode(bytes);
  model_.Feed(bytes);
  return true;
}

void PtyProgram::NoteKeyMode(std::string_view bytes) {
  tail_ += bytes;
  const size_t set = tail_.rfind("\x1b[?1h");
  const size_t reset = tail_.rfind("\x1b[?1l");
  if (set != std::string::npos || reset != std::string::npos) {
    // The later change wins: set at 0 and reset at 5 gives false, set alone gives true. With
    // neither present the mode stays as it was.
    application_keys_ = reset == std::string::npos || (set != std::string::npos && set > reset);
  }
  constexpr size_t kKept = 4;  // a mode change cut short: at most its first 4 bytes
  if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
}

std::string PtyProgram::CursorKey(char final) const {
  return std::string(application_keys_ ? "\x1bO" : "\x1b[") + final;
}

Steady::time_point PtyProgram::ReadUntilQuiet(Steady::duration quiet, Steady::duration limit) {
  const Steady::time_point start = Steady::now();
  const Steady::time_point deadline = start + limit;
  Steady::time_point last = start;
  const int quiet_ms =
      static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(quiet).count());
  // Each successful read starts a new quiet period, cut to the time left: with quiet 50 ms and 20
  // ms to the deadline, it waits 20.
  while (Steady::now() < deadline && ReadSome(std::min(quiet_ms, MillisecondsLeft(deadline)))) {
    last = last_arrival_;
  }
  return last;
}

bool PtyProgram::WaitFor(const std::function<bool(const TerminalModel&)>& shown,
                         Steady::duration limit, Steady::time_point* when, long after_bytes) {
  const Steady::time_point deadline = Steady::now() + limit;
  for (;;) {
    // With the default of -1 this holds even before any output, so the screen is tested at once.
    if (bytes_read_ > after_bytes) {
      while (ReadSome(0)) {
      }
      if (shown(model_)) {
        if (when != nullptr) *when = last_arrival_;
        return true;
      }
    }
    if (Steady::now() >= deadline) return false;
    ReadSome(MillisecondsLeft(deadline));
  }
}

void PtyProgram::Drain(Steady::duration length) {
  const Steady::time_point deadline = Steady::now() + length;
  while (Steady::now() < deadline) ReadSome(MillisecondsLeft(deadline));
}

std::chrono::nanoseconds PtyProgram::CpuTime() const {
  clockid_t clock;
  if (clock_getcpuclockid(pid_, &clock) != 0) Fail("clock_getcpuclockid");
  timespec spent{};
  if (clock_gettime(clock, &spent) != 0) Fail("clock_gettime");
  return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

long PtyProgram::WriteCalls() const {
  // Once the child is reaped the path names no process, and the result is -1.
  return ProcField("/proc/" + std::to_string(pid_) + "/io", "syscw:");
}

long PtyProgram::ReadCalls() const {
  return ProcField("/proc/" + std::to_string(pid_) + "/io", "syscr:");
}

long PtyProgram::Waits() const {
  return ProcField("/proc/" + std::to_string(pid_) + "/status", "voluntary_ctxt_switches:");
}

long PtyProgram::PeakResidentKiB() const {
  return ProcField("/proc/" + std::to_string(pid_) + "/status", "VmHWM:");
}

int PtyProgram::Wait(Steady::duration limit, rusage* usage) {
  const Steady::time_point deadline = Steady::now() + limit;
  int status = 0;
  for (;;) {
    // A child blocked writing to a full terminal could not exit. The 10 ms also paces the loop.
    ReadSome(10);  // keep the terminal drained while it ends
    const pid_t ended = wait4(pid_, &status, WNOHANG, usage);
    if (ended == pid_) break;
    if (ended < 0) Fail("wait4");
    if (Steady::now() > deadline) {
      kill(pid_, SIGKILL);
      wait4(pid_, &status, 0, usage);
      break;
    }
  }
  pid_ = -1;
  // A signal death follows the shell's convention: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PtyProgram::Stop() {
  kill(pid_, SIGTERM);
  Wait(std::chrono::seconds(5), nullptr);
}

}  // namespace sweatly::bench
