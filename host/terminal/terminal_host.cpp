// The machine underneath the console on a real terminal.
#include "host/terminal/terminal_host.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "host/common/wait_time.h"
#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using SteadyClock = std::chrono::steady_clock;

using namespace sequence;

// Frames up to this many bytes reach the terminal in one read, which it
// draws whole; larger ones, and repaints (a terminal erased and drawn again
// would flash blank), are wrapped in synchronized output.
constexpr size_t kTearingBytes = 1024;

}  // namespace

TerminalHost::TerminalHost(int input_fd, int output_fd, RenderOptions options, TerminalSize size)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      session_(input_fd, output_fd),
      wait_(input_fd, signals_.WakeFd()),
      renderer_(options) {
  // The size may have changed since the start-up checks read it.
  const TerminalSize now = ReadTerminalSize(output_fd_).value_or(size);
  renderer_.Resize(now.rows, now.columns);
  session_.Enter();
  // Frames are wrapped in synchronized output only once the terminal has
  // answered that it knows the mode; the answer is read with the keys.
  asked_synchronized_output_ = options.ask_for_synchronized_output;
  if (asked_synchronized_output_) Send(kAskSynchronizedOutput);
  // REP is used only once the terminal says it has it.
  if (options.ask_for_repeat) Send(kAskRepeat);
}

void TerminalHost::Present(const ScreenState& screen) {
  frame_.clear();
  renderer_.Frame(screen, frame_);
  Send(WrappedFrame());
}

Key TerminalHost::TakeKey() {
  // Keys already decoded are the oldest. With none, the terminal is looked
  // at for keys typed ahead (and a noted signal handled), unless the last
  // look found no more and only the program's own work has passed since: a
  // look now could only find keys typed in these microseconds, which the
  // next wait finds as well. So a key that arrives alone costs one wait and
  // one read.
  if (Keys().Empty() && (signals_.AnyPending() || !std::exchange(input_drained_, false)))
    Pump(SteadyClock::now());
  return Keys().Take();
}

void TerminalHost::Pump(std::optional<SteadyTime> deadline) {
  HandleSignals();
  ServiceTones();
  Earliest(deadline, NextToneEvent());
  Earliest(deadline, esc_deadline_);

  // Input left by a full read is read at once: the wait reports only new input.
  const Readable ready =
      input_left_ ? Readable{.input = true}
                  : wait_.Wait(deadline ? TimeLeft(deadline, SteadyClock::now()) : std::nullopt);
  input_drained_ = !ready.input;
  if (ready.input) ReadInput(ready.empty_read_hangs_up);
  if (ready.wake) signals_.DrainWake();
  HandleSignals();
  ServiceTones();
  if (esc_deadline_ && SteadyClock::now() >= *esc_deadline_) {
    decoder_.Timeout(*this);
    esc_deadline_.reset();
  }
  EndBurst();  // beyond the bound: one bell, the rest dropped
}

void TerminalHost::ReadInput(bool empty_read_hangs_up) {
  input_drained_ = false;
  input_left_ = false;
  char bytes[4096];
  // The terminal is in a mode where a read never waits (raw_mode.cpp).
  const ssize_t count = read(input_fd_, bytes, sizeof bytes);
  if (count < 0) {
    if (errno != EINTR && errno != EAGAIN) throw EndedBySignal{SIGHUP};  // the terminal is gone
    input_left_ = errno == EINTR;  // what came is still there, and was reported
    return;
  }
  if (count == 0) {
    if (empty_read_hangs_up) throw EndedBySignal{SIGHUP};
    input_drained_ = true;  // the input was taken meanwhile (a key read by another)
    return;
  }
  // A read that did not fill its buffer took all the terminal had.
  input_drained_ = static_cast<size_t>(count) < sizeof bytes;
  input_left_ = !input_drained_;
  // The keys go to the queue as they are decoded; those beyond its bound
  // are dropped at once.
  decoder_.Feed(std::string_view(bytes, static_cast<size_t>(count)), *this);
  // An unfinished sequence waits for its next byte only so long.
  esc_deadline_.reset();
  if (decoder_.Pending())
    esc_deadline_ = SteadyClock::now() + std::chrono::milliseconds(KeyDecoder::kEscTimeoutMs);
  for (const KeyDecoder::ModeReport& report : decoder_.TakeModeReports()) {
    // Set or reset: the terminal knows the mode and can be asked to use it.
    if (asked_synchronized_output_ && report.mode == KeyDecoder::kSynchronizedOutputMode &&
        (report.state == 1 || report.state == 2)) {
      synchronized_output_ = true;
      session_.EndSynchronizedOutputOnLeave();
    }
  }
  for (const KeyDecoder::CapabilityReport& report : decoder_.TakeCapabilityReports()) {
    if (report.known && report.name == kRepeatCapability) renderer_.AllowRepeats();
  }
}

void TerminalHost::HandleSignals() {
  if (!signals_.AnyPending()) return;  // the common case: nothing to take
  for (int signal : signals_.TakePending()) {
    switch (signal) {
      case SIGTSTP:
        Suspend();
        break;
      case SIGCONT:
        TakeTerminalAgain();
        break;
      case SIGWINCH:
        Resize();
        break;
    }
  }
}

void TerminalHost::TonesStarted(int count) {
  Send(std::string(static_cast<size_t>(count), kBell));
}

void TerminalHost::Suspend() {
  session_.Leave();
  signals_.StopSelf();
  signals_.Forget(SIGCONT);  // the continue that ended our own stop
  TakeTerminalAgain();
}

void TerminalHost::TakeTerminalAgain() {
  session_.Enter();
  renderer_.Invalidate();
  Resize();
}

void TerminalHost::Resize() {
  if (const auto size = ReadTerminalSize(output_fd_)) renderer_.Resize(size->rows, size->columns);
  Repaint();
}

// The renderer keeps the last screen presented: a repaint after a resize or
// a resume draws it whole.
void TerminalHost::Repaint() {
  frame_.clear();
  renderer_.Redraw(frame_);
  Send(WrappedFrame());
}

// The frame just drawn, wrapped in synchronized output where it is long
// enough to tear or draws everything; empty when the terminal shows it.
const std::string& TerminalHost::WrappedFrame() {
  if (!frame_.empty() && synchronized_output_ &&
      (frame_.size() > kTearingBytes || renderer_.Repainted())) {
    frame_.insert(0, kBeginSynchronizedFrame);
    frame_ += kEndSynchronizedFrame;
  }
  return frame_;
}

void TerminalHost::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  input_drained_ = false;  // keys may come while the terminal takes the bytes
  if (!WriteAll(output_fd_, bytes)) throw EndedBySignal{SIGHUP};
}

}  // namespace sweatly
