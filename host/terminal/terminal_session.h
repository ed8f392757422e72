// Takes the terminal for the program and gives it back exactly as found,
// also from the handler of a signal that ends the program (signals.h).
#pragma once

#include <termios.h>

namespace sweatly {

class TerminalSession {
 public:
  // Notes the terminal's modes as found; changes nothing yet. Throws
  // std::system_error when input_fd is not a terminal.
  TerminalSession(int input_fd, int output_fd);
  // Leaves the terminal as found if it is still taken.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw mode, the alternate screen, autowrap off, the cursor hidden. Also
  // takes the terminal again after something else (a stop) changed it.
  void Enter();
  // Colours reset, the cursor visible, autowrap on, the main screen back and
  // the modes exactly as found. Best effort when the terminal is gone.
  void Leave();
  // From now on every way of giving the terminal back also ends
  // synchronized output, which frames may have begun.
  void EndSynchronizedOutputOnLeave();

 private:
  int input_fd_;
  int output_fd_;
  termios found_{};
  bool entered_ = false;
};

}  // namespace sweatly
