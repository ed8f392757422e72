// The system calls a running process makes over a stretch of its work,
// counted by strace attached to it (Linux). Tracing slows every call down, so
// only the counts are taken from such a stretch, never times.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace sweatly::bench {

class SyscallCount {
 public:
  SyscallCount() = default;
  ~SyscallCount();
  SyscallCount(const SyscallCount&) = delete;
  SyscallCount& operator=(const SyscallCount&) = delete;

  // Attaches strace to pid; false when it is not there or cannot attach.
  bool Start(pid_t pid);
  // Detaches; the calls made since Start, by name.
  std::map<std::string, long> Stop();

 private:
  pid_t tracer_ = -1;
  std::string summary_;  // the file strace writes its counts to
};

}  // namespace sweatly::bench
