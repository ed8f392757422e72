/*
 * Runs a program in a forked child on the slave side of a pseudo-terminal while the parent plays
 * the terminal on the master side. Output comes in through ReadSome, which appends it to output_
 * and answers queries with Type; Type in turn calls ReadSome when the master accepts no more
 * bytes, so the two can nest. WaitForEnd reaps the child and sets pid_ to -1, which leaves the
 * destructor only the two descriptors to close.
 */
#include "tests/e2e/program/program_on_pty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace sweatly {
namespace {

using std::chrono::milliseconds;

// The query for synchronized output, and the answer of a terminal that
// knows it (reset).
constexpr std::string_view kSynchronizedOutputQuery = "\x1b[?2026$p";
constexpr std::string_view kSynchronizedOutputKnown = "\x1b[?2026;2$y";

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void SetSize(int fd, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(fd, TIOCSWINSZ, &size);
}

// In the child: the pseudo-terminal becomes the controlling terminal and
// standard input and output, every signal as a fresh process has it, no
// core files from the quit and fault signals, then the program.
[[noreturn]] void RunProgram(const char* slave_name, const ProgramOnPty::Launch& launch) {
  // Has to come first: only a session leader without a controlling terminal can gain one through
  // TIOCSCTTY.
  setsid();
  const int slave = open(slave_name, O_RDWR);
  // _exit, not exit, so that the child runs none of the exit handlers and flushes none of the
  // stdio buffers copied by fork. Status 126 means the terminal could not be set up, 127 below
  // that the program could not be executed.
  if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(126);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  const int error =
      launch.standard_error >= 0 ? launch.standard_error : open("/dev/null", O_WRONLY);
  dup2(error, STDERR_FILENO);
  // Ignored signals and the blocked mask survive exec, so both are reset here rather than
  // inherited from the test runner.
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string locale = std::string("LC_ALL=") + launch.locale;
  // Built from nothing, so the parent's own variables do not reach the program. The entries point
  // into locale and launch.environment, which must stay alive and unchanged until execle.
  std::vector<char*> environment = {const_cast<char*>("TERM=xterm-256color"), locale.data()};
  for (const std::string& entry : launch.environment)
    environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  execle(SWEATLY_BINARY, SWEATLY_BINARY, static_cast<char*>(nullptr), environment.data());
  _exit(127);
}

// Whether the process sleeps inside write(2) (Linux only: /proc).
bool HeldInWrite(pid_t pid) {
#ifdef __linux__
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return (file >> number) && number == SYS_write;  // "running" reads as no number
#else
  (void)pid;
  return false;
#endif
}

}  // namespace

ProgramOnPty::ProgramOnPty(const Launch& launch) : answers_(launch.answers) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("posix_openpt");
  const std::string slave_name = ptsname(master_);
  // While the parent holds this end open, the master does not report a hangup when the child
  // exits.
  slave_ = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0) Fail("opening the pseudo-terminal");
  // Size and modes are settled before fork: the program finds 80x25 from its first look, and
  // found_ cannot hold anything it changed.
  SetSize(master_, 25, 80);
  tcgetattr(slave_, &found_);
  // Non-blocking, so that a full input queue gives Type an EAGAIN to act on instead of stopping it
  // inside write.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  pid_ = fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) RunProgram(slave_name.c_str(), launch);
}

ProgramOnPty::~ProgramOnPty() {
  // The guard matters: kill with -1 would signal every process the caller may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
  close(slave_);
}

// False means that nothing was added to output_, be it through timeout, end or error; the loops
// that drain output stop on it.
bool ProgramOnPty::ReadSome(milliseconds timeout) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(master_, &readable);
  // Split into seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
  timeval limit{static_cast<time_t>(timeout.count() / 1000),
                static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
  if (select(master_ + 1, &readable, nullptr, nullptr, &limit) <= 0) return false;
  char buffer[65536];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count <= 0) return false;
  output_.append(buffer, static_cast<size_t>(count));
  // Answered as a terminal would, once per query.
  size_t query;
  // Searching the accumulated output rather than the buffer finds a query split between two reads.
  while ((query = output_.find(kSynchronizedOutputQuery, answered_up_to_)) != std::string::npos) {
    // Moved on before Type, because Type may re-enter ReadSome, which would otherwise find the
    // same query and answer it twice.
    answered_up_to_ = query + kSynchronizedOutputQuery.size();
    if (answers_) Type(kSynchronizedOutputKnown);
  }
  return true;
}

bool ProgramOnPty::ReadUntil(std::string_view text, size_t from, milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  // Text already in output_ succeeds without a read. ReadSome's result is ignored, since silence
  // ends the wait only at the deadline.
  while (output_.find(text, from) == std::string::npos) {
    if (SteadyClock::now() > deadline) return false;
    ReadSome(milliseconds(10));
  }
  return true;
}

void ProgramOnPty::ReadAvailable() {
  while (ReadSome(milliseconds(0))) {
  }
}

void ProgramOnPty::ReadUntilQuiet(milliseconds quiet) {
  while (ReadSome(quiet)) {
  }
}

void ProgramOnPty::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno == EAGAIN) {
      // Until the program takes more keys or writes, whichever comes first.
      fd_set readable, writable;
      FD_ZERO(&readable);
      FD_ZERO(&writable);
      FD_SET(master_, &readable);
      FD_SET(master_, &writable);
      timeval limit{0, 10'000};
      select(master_ + 1, &readable, &writable, nullptr, &limit);
      // Draining output here avoids a deadlock: a program blocked writing to a full terminal would
      // not get round to taking its keys.
      if (FD_ISSET(master_, &readable)) ReadSome(milliseconds(0));
    } else if (errno != EINTR) {
      Fail("typing");
    }
  }
}

void ProgramOnPty::Resize(int rows, int columns) {
  SetSize(master_, rows, columns);
}

bool ProgramOnPty::HoldInWrite() {
  const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
  // The sizes alternate because setting the size a terminal already has raises no SIGWINCH.
  for (int resize = 0; SteadyClock::now() < deadline; ++resize) {
    // Two sizes that both show the whole screen: each resize repaints it.
    if (resize % 2 == 0)
      Resize(30, 100);
    else
      Resize(25, 80);
    std::this_thread::sleep_for(milliseconds(2));
    // Held: still in the same write a while later.
    if (HeldInWrite(pid_)) {
      // One sighting could be a write just passing through; a second after 20 ms, with nobody
      // reading, tells a blocked one.
      std::this_thread::sleep_for(milliseconds(20));
      if (HeldInWrite(pid_)) return true;
    }
  }
  return false;
}

std::optional<ProgramOnPty::Ending> ProgramOnPty::WaitForEnd(milliseconds timeout, bool reading) {
  const auto deadline = SteadyClock::now() + timeout;
  Ending ending;
  for (;;) {
    // Polled with WNOHANG so that output can be read between checks; wait4 also delivers the
    // resource usage of this one child.
    const pid_t ended = wait4(pid_, &ending.status, WNOHANG, &ending.usage);
    if (ended == pid_) break;
    if (ended < 0) Fail("wait4");
    if (SteadyClock::now() > deadline) return std::nullopt;
    if (reading)
      ReadSome(milliseconds(1));
    else
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ending.at = SteadyClock::now();
  // Once reaped, the number may go to another process, which the destructor must not kill.
  pid_ = -1;
  return ending;
}

termios ProgramOnPty::ModesNow() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

}  // namespace sweatly
