// The signals the terminal host answers.
//
// - Stop, continue and resize (SIGTSTP, SIGCONT, SIGWINCH) are only noted by
//   their handlers, which wake the host through a pipe; the host acts on
//   them in its waits, between frames.
// - Every other signal whose default action ends the process (Ctrl-C,
//   Ctrl-\, SIGTERM, SIGHUP, SIGUSR1, the faults, ...) ends it at once, from
//   its handler, wherever the program is, even inside a write to a terminal
//   that does not read: the terminal is given back first (SetEndingRestore)
//   with every signal blocked, then the signal's own default action ends
//   the process, so its status is that of the signal.
//
// A signal ignored by whoever started the program stays ignored.
#pragma once

#include <csignal>
#include <utility>
#include <vector>

namespace sweatly {

class SignalWatch {
 public:
  // Installs the handlers; the previous ones come back on destruction.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after a noted signal has arrived.
  int WakeFd() const { return wake_read_; }

  // The noted signals since the last call, each once, in the order stop,
  // continue, resize. Makes no system call.
  std::vector<int> TakePending();
  // Whether a signal has been noted and not yet taken. Makes no system call.
  bool AnyPending() const;

  // Empties the wake-up pipe; call it when a wait found WakeFd readable.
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

// Called from the handler of an ending signal, with every signal blocked,
// before the signal's default action ends the process: gives the terminal
// back as far as that can be done. Must use async-signal-safe calls only.
// Null for none.
void SetEndingRestore(void (*restore)());

}  // namespace sweatly
