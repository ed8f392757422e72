// The signals the terminal host answers.
#include "host/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace sweatly {
namespace {

// The signals the host acts on, in the order TakePending reports them.
constexpr std::array kWatched = {
    SIGINT,    // Ctrl-C: ends the program
    SIGTERM,   // a request to end
    SIGHUP,    // the terminal went away
    SIGTSTP,   // Ctrl-Z: put the terminal back, then stop
    SIGCONT,   // continued after a stop: take the terminal again
    SIGWINCH,  // the terminal changed size
};

// Signals whose default action ends the process at once, with a core: the
// terminal is given back first, as far as that can be done from a handler.
constexpr std::array kCrashes = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGQUIT};

static_assert(std::atomic<bool>::is_always_lock_free);
std::array<std::atomic<bool>, NSIG> noted{};
// Set with any note, so that a wait with nothing noted costs no system call.
std::atomic<bool> any_noted{false};
std::atomic<int> wake_fd{-1};
std::atomic<void (*)()> crash_restore{nullptr};

void NoteSignal(int signal) {
  const int saved_errno = errno;
  noted[signal].store(true);
  any_noted.store(true);
  const int fd = wake_fd.load();
  const char byte = static_cast<char>(signal);
  if (fd >= 0 && write(fd, &byte, 1) < 0) {
    // The pipe is full: the host wakes up for the bytes already in it.
  }
  errno = saved_errno;
}

void OnCrash(int signal) {
  // The handler was reset to the default on entry (SA_RESETHAND) and the
  // signal is not blocked (SA_NODEFER), so raising it again ends the process.
  if (auto restore = crash_restore.load()) restore();
  raise(signal);
}

struct sigaction Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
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
  for (int signal : kWatched)
    if (!IgnoredByOurStarter(signal))
      previous_.emplace_back(signal, Install(signal, NoteSignal, SA_RESTART));
  for (int signal : kCrashes)
    if (!IgnoredByOurStarter(signal))
      previous_.emplace_back(signal, Install(signal, OnCrash, SA_RESETHAND | SA_NODEFER));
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
  for (int signal : kWatched)
    if (noted[signal].exchange(false)) pending.push_back(signal);
  return pending;
}

void SignalWatch::DrainWake() {
  char drain[64];
  while (read(wake_read_, drain, sizeof drain) > 0) {
  }
}

void SignalWatch::Forget(int signal) {
  noted[signal].store(false);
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

void SetCrashRestore(void (*restore)()) {
  crash_restore.store(restore);
}

}  // namespace sweatly
