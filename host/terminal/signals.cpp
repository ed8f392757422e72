// The signals the terminal host answers.
#include "host/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <system_error>

namespace sweatly {
namespace {

// The signals the host acts on in its waits, in the order TakePending
// reports them.
constexpr std::array kNoted = {
    SIGTSTP,   // Ctrl-Z: put the terminal back, then stop
    SIGCONT,   // continued after a stop: take the terminal again
    SIGWINCH,  // the terminal changed size
};

// The signals whose default action ends the process (those that cannot be
// caught aside). Each ends it at once, the terminal given back first.
constexpr std::array kEnding = {
    SIGHUP,     // the terminal went away
    SIGINT,     // Ctrl-C
    SIGQUIT,    // Ctrl-\, with a core
    SIGILL,     // an illegal instruction, with a core
    SIGTRAP,    // a trace or breakpoint trap, with a core
    SIGABRT,    // abort(), with a core
    SIGBUS,     // a bad memory access, with a core
    SIGFPE,     // an arithmetic fault, with a core
    SIGSEGV,    // a bad memory reference, with a core
    SIGSYS,     // a bad system call, with a core
    SIGUSR1,    // the user's own signal
    SIGUSR2,    // the user's second signal
    SIGPIPE,    // a write to a pipe no one reads
    SIGALRM,    // an alarm clock
    SIGTERM,    // a request to end
    SIGVTALRM,  // a virtual-time alarm
    SIGPROF,    // a profiling alarm
    SIGXCPU,    // the processor time limit passed, with a core
    SIGXFSZ,    // the file size limit passed, with a core
#ifdef SIGPOLL
    SIGPOLL,  // pollable input (where it ends the process; SIGIO on Linux)
#endif
#ifdef SIGPWR
    SIGPWR,  // a power failure
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,  // a coprocessor stack fault
#endif
#ifdef SIGEMT
    SIGEMT,  // an emulator trap, with a core
#endif
};

// Read and written from handlers: lock-free, so async-signal-safe.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<void (*)()>::is_always_lock_free);
// One flag per signal of kNoted, in its order: no system's count of signal
// numbers is needed.
std::array<std::atomic<bool>, kNoted.size()> noted{};
// Set with any note, so that a wait with nothing noted costs no system call.
std::atomic<bool> any_noted{false};
std::atomic<int> wake_fd{-1};
std::atomic<void (*)()> ending_restore{nullptr};

// The flag of a signal of kNoted; null for any other.
std::atomic<bool>* FlagOf(int signal) {
  for (size_t i = 0; i < kNoted.size(); ++i)
    if (kNoted[i] == signal) return &noted[i];
  return nullptr;
}

void NoteSignal(int signal) {
  const int saved_errno = errno;
  if (std::atomic<bool>* flag = FlagOf(signal)) flag->store(true);
  any_noted.store(true);
  const int fd = wake_fd.load();
  const char byte = static_cast<char>(signal);
  if (fd >= 0 && write(fd, &byte, 1) < 0) {
    // The pipe is full: the host wakes up for the bytes already in it.
  }
  errno = saved_errno;
}

// Runs with every signal blocked (the handler's mask), so nothing cuts the
// restore short: a second signal, even a second of the same, waits.
void EndAtOnce(int signal) {
  if (auto restore = ending_restore.load()) restore();
  // The default action, delivered as soon as the signal is unblocked.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  // Only if the default action did not end the process, as for the first
  // process of a container, which the kernel gives no default actions.
  _exit(128 + signal);
}

struct sigaction Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(signal, &action, &previous);
  return previous;
}

void SetNonBlockingCloseOnExec(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// A signal ignored by whoever started us (nohup; a background job without
// job control, for SIGINT and SIGQUIT) stays ignored. SIGCONT and SIGWINCH
// are ignored by default and are always watched.
bool IgnoredByOurStarter(int signal) {
  if (signal == SIGCONT || signal == SIGWINCH) return false;
  struct sigaction found {};
  sigaction(signal, nullptr, &found);
  return found.sa_handler == SIG_IGN;
}

}  // namespace

SignalWatch::SignalWatch() {
  int fds[2];
  if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  wake_read_ = fds[0];
  wake_write_ = fds[1];
  SetNonBlockingCloseOnExec(wake_read_);
  SetNonBlockingCloseOnExec(wake_write_);
  for (auto& flag : noted) flag.store(false);
  wake_fd.store(wake_write_);
  const auto watch = [this](int signal, void (*handler)(int), int flags) {
    if (!IgnoredByOurStarter(signal))
      previous_.emplace_back(signal, Install(signal, handler, flags));
  };
  for (int signal : kNoted) watch(signal, NoteSignal, SA_RESTART);
  for (int signal : kEnding) watch(signal, EndAtOnce, 0);
#ifdef SIGRTMIN
  // The real-time signals end the process by default too.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) watch(signal, EndAtOnce, 0);
#endif
}

SignalWatch::~SignalWatch() {
  for (const auto& [signal, action] : previous_) sigaction(signal, &action, nullptr);
  wake_fd.store(-1);
  close(wake_read_);
  close(wake_write_);
}

std::vector<int> SignalWatch::TakePending() {
  if (!any_noted.exchange(false)) return {};
  std::vector<int> pending;
  for (size_t i = 0; i < kNoted.size(); ++i)
    if (noted[i].exchange(false)) pending.push_back(kNoted[i]);
  return pending;
}

bool SignalWatch::AnyPending() const {
  return any_noted.load();
}

void SignalWatch::DrainWake() {
  char drain[64];
  while (read(wake_read_, drain, sizeof drain) > 0) {
  }
}

void SignalWatch::Forget(int signal) {
  if (std::atomic<bool>* flag = FlagOf(signal)) flag->store(false);
}

void SignalWatch::StopSelf() {
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
}

void SetEndingRestore(void (*restore)()) {
  ending_restore.store(restore);
}

}  // namespace sweatly
