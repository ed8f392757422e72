// The signals the terminal host answers. Handlers do nothing but note the
// signal and wake the host through a pipe; the host acts on them in its
// waits, between frames.
#pragma once

#include <csignal>
#include <vector>

namespace sweatly {

class SignalWatch {
 public:
  // Installs the handlers; the previous ones come back on destruction.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after a watched signal has arrived.
  int WakeFd() const { return wake_read_; }

  // The signals noted since the last call, each once, the ones that end the
  // program (SIGINT, SIGTERM, SIGHUP) first. Makes no system call.
  std::vector<int> TakePending();

  // Empties the wake-up pipe; call it when poll(2) found WakeFd readable.
  void DrainWake();

  // Forgets a signal noted meanwhile (e.g. the SIGCONT of our own resume).
  void Forget(int signal);

  // Stops the process as SIGTSTP's default action would, and returns when it
  // has been continued.
  void StopSelf();

 private:
  int wake_read_ = -1;
  int wake_write_ = -1;
  std::vector<std::pair<int, struct sigaction>> previous_;
};

// Called from the handler of a crash signal (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, and SIGQUIT from Ctrl-\) before the signal's default action, to put the terminal back as
// far as possible. Must use async-signal-safe calls only. Null for none.
void SetCrashRestore(void (*restore)());

}  // namespace sweatly
