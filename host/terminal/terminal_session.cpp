// Takes the terminal for the program and gives it back exactly as found.
#include "host/terminal/terminal_session.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <system_error>

#include "host/terminal/raw_mode.h"
#include "host/terminal/sequences.h"
#include "host/terminal/signals.h"
#include "host/terminal/terminal_io.h"

namespace sweatly {
namespace {

using namespace sequence;

// What a crash handler needs to give the terminal back: plain data only.
struct CrashRestoreData {
  int input_fd = -1;
  int output_fd = -1;
  termios found{};
};
CrashRestoreData crash_data;
std::atomic<bool> crash_restore_armed{false};

// Async-signal-safe: write(2) and tcsetattr(3) only.
void RestoreAfterCrash() {
  if (!crash_restore_armed.exchange(false)) return;
  if (write(crash_data.output_fd, kLeaveSequence.data(), kLeaveSequence.size()) < 0) {
    // Nothing more can be done from a crash handler.
  }
  tcsetattr(crash_data.input_fd, TCSANOW, &crash_data.found);
}

}  // namespace

TerminalSession::TerminalSession(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  if (tcgetattr(input_fd_, &found_) != 0)
    throw std::system_error(errno, std::generic_category(), "reading the terminal's modes");
}

TerminalSession::~TerminalSession() {
  Leave();
}

void TerminalSession::Enter() {
  const termios raw = RawModeFrom(found_);
  if (tcsetattr(input_fd_, TCSANOW, &raw) != 0)
    throw std::system_error(errno, std::generic_category(), "setting the terminal's modes");
  crash_data = {input_fd_, output_fd_, found_};
  crash_restore_armed.store(true);
  SetCrashRestore(RestoreAfterCrash);
  // Once only: a second switch would save the alternate screen's cursor
  // over the main screen's.
  if (!entered_) WriteAll(output_fd_, kAlternateScreen);
  entered_ = true;
  WriteAll(output_fd_, kScreenModes);
}

void TerminalSession::Leave() {
  if (!entered_) return;
  entered_ = false;
  crash_restore_armed.store(false);
  SetCrashRestore(nullptr);
  WriteAll(output_fd_, kLeaveSequence);
  // The modes go back even if the shell has already taken the terminal from
  // us (a wrapper script that stopped before we did): a blocked SIGTTOU lets
  // the change through instead of stopping us with the terminal still raw.
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(input_fd_, TCSANOW, &found_);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace sweatly
