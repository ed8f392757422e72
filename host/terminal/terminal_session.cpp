// Takes the terminal for the program and gives it back exactly as found.
#include "host/terminal/terminal_session.h"

#include <unistd.h>

#include <array>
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

// The bytes of several sequences one after another, made at compile time.
template <const std::string_view&... kParts>
struct Joined {
  static constexpr auto kBytes = [] {
    std::array<char, (kParts.size() + ...)> bytes{};
    size_t at = 0;
    ((at += kParts.copy(bytes.data() + at, kParts.size())), ...);
    return bytes;
  }();
  static constexpr std::string_view kView{kBytes.data(), kBytes.size()};
};

constexpr std::string_view kCancelByte{&kCancel, 1};
// The leave sequence after frames that may have begun synchronized output.
constexpr std::string_view kLeaveEndingSynchronized =
    Joined<kEndSynchronizedFrame, kLeaveSequence>::kView;
// The leave sequence from a signal's handler, which may have cut a frame
// short anywhere: CAN first ends a sequence cut off in the middle.
constexpr std::string_view kCutShortLeave = Joined<kCancelByte, kLeaveSequence>::kView;
constexpr std::string_view kCutShortLeaveEndingSynchronized =
    Joined<kCancelByte, kEndSynchronizedFrame, kLeaveSequence>::kView;

// What the handler of an ending signal needs to give the terminal back:
// plain data, set before the terminal is first taken, and flags that are
// set before each change they undo and cleared only once it is undone, so
// that a signal at any moment finds what there is to undo.
struct EndingRestoreData {
  int input_fd = -1;
  int output_fd = -1;
  termios found{};
};
EndingRestoreData ending_data;
std::atomic<bool> modes_taken{false};        // raw mode may be set
std::atomic<bool> screen_taken{false};       // the alternate screen may be shown
std::atomic<bool> ends_synchronized{false};  // frames may begin synchronized output

// Async-signal-safe: write(2), fcntl(2), tcflush(3) and tcsetattr(3) only.
void RestoreFromHandler() {
  if (screen_taken.load())
    OfferWithoutWaiting(ending_data.output_fd, ends_synchronized.load()
                                                   ? kCutShortLeaveEndingSynchronized
                                                   : kCutShortLeave);
  // At once, whatever is still queued for the terminal.
  if (modes_taken.load()) tcsetattr(ending_data.input_fd, TCSANOW, &ending_data.found);
}

}  // namespace

TerminalSession::TerminalSession(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  if (tcgetattr(input_fd_, &found_) != 0)
    throw std::system_error(errno, std::generic_category(), "reading the terminal's modes");
  ending_data = {input_fd_, output_fd_, found_};
  ends_synchronized.store(false);
  SetEndingRestore(RestoreFromHandler);
}

TerminalSession::~TerminalSession() {
  Leave();
  SetEndingRestore(nullptr);
}

void TerminalSession::Enter() {
  modes_taken.store(true);
  const termios raw = RawModeFrom(found_);
  if (tcsetattr(input_fd_, TCSANOW, &raw) != 0) {
    modes_taken.store(entered_);
    throw std::system_error(errno, std::generic_category(), "setting the terminal's modes");
  }
  // Once only: a second switch would save the alternate screen's cursor
  // over the main screen's.
  if (!entered_) {
    screen_taken.store(true);
    WriteAll(output_fd_, kAlternateScreen);
  }
  entered_ = true;
  WriteAll(output_fd_, kScreenModes);
}

void TerminalSession::Leave() {
  if (!entered_) return;
  entered_ = false;
  WriteAll(output_fd_, ends_synchronized.load() ? kLeaveEndingSynchronized : kLeaveSequence);
  screen_taken.store(false);
  // The modes go back even if the shell has already taken the terminal from
  // us (a wrapper script that stopped before we did): a blocked SIGTTOU lets
  // the change through instead of stopping us with the terminal still raw.
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(input_fd_, TCSANOW, &found_);
  modes_taken.store(false);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void TerminalSession::EndSynchronizedOutputOnLeave() {
  ends_synchronized.store(true);
}

}  // namespace sweatly
