#include "bench/syscall_count.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace sweatly::bench {
namespace {

// strace reports once attached only on its standard error; a pause this
// long is ample for it to stop the process and let it go on traced.
constexpr auto kAttaching = std::chrono::milliseconds(300);

}  // namespace

SyscallCount::~SyscallCount() {
  if (tracer_ > 0) Stop();
}

bool SyscallCount::Start(pid_t pid) {
  char name[] = "/tmp/sweatly-syscalls-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return false;
  close(fd);
  summary_ = name;
  const std::string target = std::to_string(pid);
  std::vector<std::string> arguments = {"strace", "-c", "-q", "-o", summary_, "-p", target};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&tracer_, "strace", nullptr, nullptr, argv.data(), environ) != 0) {
    tracer_ = -1;
    return false;
  }
  std::this_thread::sleep_for(kAttaching);
  int status = 0;
  if (waitpid(tracer_, &status, WNOHANG) == tracer_) {  // it gave up at once
    tracer_ = -1;
    return false;
  }
  return true;
}

std::map<std::string, long> SyscallCount::Stop() {
  std::map<std::string, long> calls;
  if (tracer_ <= 0) return calls;
  kill(tracer_, SIGINT);  // detaches and writes the summary
  waitpid(tracer_, nullptr, 0);
  tracer_ = -1;
  // Rows of "% time seconds usecs/call calls [errors] syscall".
  std::ifstream file(summary_);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream row(line);
    std::vector<std::string> words;
    for (std::string word; row >> word;) words.push_back(word);
    if (words.size() < 5 || words.back() == "total" || words.back() == "syscall") continue;
    if (words[0].find_first_not_of("0123456789.") != std::string::npos) continue;
    calls[words.back()] = std::stol(words[3]);
  }
  std::remove(summary_.c_str());
  return calls;
}

}  // namespace sweatly::bench
