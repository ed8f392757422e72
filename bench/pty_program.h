// The real program on a pseudo-terminal of 25 rows by 80 columns, its
// output read into a terminal emulator, with what the kernel knows about
// the child: CPU time, write(2) calls, peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/terminal_model.h"

namespace sweatly::bench {

using Steady = std::chrono::steady_clock;

class PtyProgram {
 public:
  // Starts binary with its arguments, TERM and a UTF-8 locale, COLORTERM and
  // NO_COLOR unset.
  PtyProgram(const std::string& binary, const std::string& term,
             const std::vector<std::string>& arguments = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  Steady::time_point started() const { return started_; }
  const TerminalModel& model() const { return model_; }

  void Send(std::string_view bytes);

  // Reads output until shown(model) holds or the time is up; returns whether
  // it held, and when the last byte of it was read. The screen is compared
  // only after bytes beyond the first after_bytes have come, and only once
  // all that had come was read, so that the time of the last byte does not
  // include the comparing.
  bool WaitFor(const std::function<bool(const TerminalModel&)>& shown, Steady::duration limit,
               Steady::time_point* when = nullptr, long after_bytes = -1);
  // Reads whatever comes for that long.
  void Drain(Steady::duration length);
  // Reads until nothing has come for quiet (or limit has passed); returns
  // when the last byte was read (or start, if none came).
  Steady::time_point ReadUntilQuiet(Steady::duration quiet, Steady::duration limit);

  // What the terminal sends for a cursor key (final A-D): CSI or, once the
  // program has asked for application cursor keys (DECCKM), SS3.
  std::string CursorKey(char final) const;

  // Bytes read since the start.
  long bytes_read() const { return bytes_read_; }

  // CPU time the child has used, user and system.
  std::chrono::nanoseconds CpuTime() const;
  // write(2) calls (and the like) the child has made.
  long WriteCalls() const;
  // read(2) calls (and the like) the child has made.
  long ReadCalls() const;
  // Times the child has waited (voluntary context switches).
  long Waits() const;
  // Peak resident memory (VmHWM) in KiB.
  long PeakResidentKiB() const;

  // Waits for the child to end; its exit status, and its resource use.
  int Wait(Steady::duration limit, rusage* usage);
  // Ends the child with SIGTERM and waits for it.
  void Stop();

 private:
  bool ReadSome(int timeout_ms);
  void NoteKeyMode(std::string_view bytes);

  pid_t pid_ = -1;
  int master_ = -1;
  Steady::time_point started_;
  TerminalModel model_;
  long bytes_read_ = 0;
  Steady::time_point last_arrival_;
  bool application_keys_ = false;
  std::string tail_;  // the last bytes read, for a mode change cut between reads
};

}  // namespace sweatly::bench
