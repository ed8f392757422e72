// The real program on a pseudo-terminal of 24 rows by 80 columns, its
// output read into a terminal emulator, with what the kernel knows about
// the child: CPU time, write(2) calls, peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "bench/terminal_model.h"

namespace sweatly::bench {

using Steady = std::chrono::steady_clock;

class PtyProgram {
 public:
  // Starts binary with TERM and a UTF-8 locale, COLORTERM and NO_COLOR unset.
  PtyProgram(const std::string& binary, const std::string& term);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  Steady::time_point started() const { return started_; }
  const TerminalModel& model() const { return model_; }

  void Send(std::string_view bytes);

  // Reads output until shown(model) holds or the time is up; returns whether
  // it held, and when the read that made it hold returned.
  bool WaitFor(const std::function<bool(const TerminalModel&)>& shown, Steady::duration limit,
               Steady::time_point* when = nullptr);
  // Reads whatever comes for that long.
  void Drain(Steady::duration length);

  // Bytes read since the start.
  long bytes_read() const { return bytes_read_; }

  // CPU time the child has used, user and system.
  std::chrono::nanoseconds CpuTime() const;
  // write(2) calls (and the like) the child has made.
  long WriteCalls() const;
  // Peak resident memory (VmHWM) in KiB.
  long PeakResidentKiB() const;

  // Waits for the child to end; its exit status, and its resource use.
  int Wait(Steady::duration limit, rusage* usage);
  // Ends the child with SIGTERM and waits for it.
  void Stop();

 private:
  bool ReadSome(int timeout_ms);

  pid_t pid_ = -1;
  int master_ = -1;
  Steady::time_point started_;
  TerminalModel model_;
  long bytes_read_ = 0;
  Steady::time_point last_arrival_;
};

}  // namespace sweatly::bench
