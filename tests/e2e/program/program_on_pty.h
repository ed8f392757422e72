// The real program on a pseudo-terminal that is its controlling terminal,
// as a terminal emulator runs it: its output read on the terminal's side
// (or left unread, as by a terminal that has stopped reading), keys typed,
// resizes and signals sent, and what it left behind: how it ended, the
// terminal's modes, its peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweatly {

using SteadyClock = std::chrono::steady_clock;

class ProgramOnPty {
 public:
  // How the program is started.
  struct Launch {
    // A terminal that answers knows synchronized output and says so when asked.
    bool answers = true;
    const char* locale = "C.UTF-8";          // LC_ALL
    int standard_error = -1;                 // the program's standard error; -1: /dev/null
    std::vector<std::string> environment{};  // more entries, "NAME=value"
  };
  // Starts the program in an 80x25 terminal with TERM=xterm-256color.
  explicit ProgramOnPty(const Launch& launch);
  explicit ProgramOnPty(bool answers = true) : ProgramOnPty(Launch{.answers = answers}) {}
  // Kills the program if it is still running.
  ~ProgramOnPty();
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  pid_t Pid() const { return pid_; }

  // Reads the program's output until it holds text after from (a position
  // in Output()); false if it does not come within timeout.
  bool ReadUntil(std::string_view text, size_t from = 0,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads what the program has written so far, without waiting for more.
  void ReadAvailable();
  // Reads until the program has written nothing for quiet.
  void ReadUntilQuiet(std::chrono::milliseconds quiet);
  // Everything read so far.
  const std::string& Output() const { return output_; }

  // Types bytes as keys; waits while the terminal's input is full, reading
  // the output meanwhile.
  void Type(std::string_view bytes);
  // Gives the terminal a new size (the program gets SIGWINCH).
  void Resize(int rows, int columns);

  // Resizes the terminal over and over without reading the output until
  // the program is held in a write(2) to it; false if it never is.
  bool HoldInWrite();

  struct Ending {
    int status = 0;  // as waitpid(2) gives it
    SteadyClock::time_point at;
    rusage usage{};
  };
  // Waits for the program to end, reading its output meanwhile only if
  // reading; nothing if it has not ended within timeout.
  std::optional<Ending> WaitForEnd(std::chrono::milliseconds timeout, bool reading = true);

  // The terminal's modes before the program started, and now.
  const termios& ModesFound() const { return found_; }
  termios ModesNow() const;

 private:
  bool ReadSome(std::chrono::milliseconds timeout);

  bool answers_;
  int master_ = -1;
  int slave_ = -1;  // kept open: the modes can be read after the program has ended
  pid_t pid_ = -1;
  termios found_{};
  std::string output_;
  size_t answered_up_to_ = 0;  // Output() has been searched for queries up to here
};

}  // namespace sweatly
