// The machine underneath the console on a real terminal.
#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <system_error>

#include "host/terminal/sequences.h"
#include "host/terminal/tick_time.h"

namespace sweatly {
namespace {

using SteadyClock = std::chrono::steady_clock;

using namespace sequence;

// Frames up to this many bytes reach the terminal in one read, which it
// draws whole; only larger ones could be seen half drawn and are wrapped in
// synchronized output.
constexpr size_t kTearingBytes = 1024;

// Milliseconds for poll(2) until due, rounded up so that the wait never
// ends before it; -1 (no limit) when nothing is due.
int PollTimeout(std::optional<SteadyClock::time_point> due, SteadyClock::time_point now) {
  if (!due) return -1;
  if (*due <= now) return 0;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - now).count();
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

void Earliest(std::optional<SteadyClock::time_point>& due,
              std::optional<SteadyClock::time_point> other) {
  if (other && (!due || *other < *due)) due = other;
}

}  // namespace

TerminalHost::TerminalHost(int input_fd, int output_fd, RenderOptions options, TerminalSize size)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      session_(input_fd, output_fd),
      renderer_(options),
      start_(SteadyClock::now()) {
  // The size may have changed since the start-up checks read it.
  const TerminalSize now = ReadTerminalSize(output_fd_).value_or(size);
  renderer_.Resize(now.rows, now.columns);
  session_.Enter();
  // Frames are wrapped in synchronized output only once the terminal has
  // answered that it knows the mode; the answer is read with the keys.
  Send(kAskSynchronizedOutput);
  // REP is used only once the terminal says it has it.
  if (options.ask_for_repeat) Send(kAskRepeat);
}

void TerminalHost::Present(const ScreenState& screen) {
  last_screen_ = screen;
  Repaint();
}

std::string TerminalHost::TakeKey() {
  // Keys already decoded are the oldest: no need to look at the terminal.
  if (keys_.empty()) Pump(SteadyClock::now());
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void TerminalHost::AwaitKey() {
  if (keys_.empty()) Pump(std::nullopt);
}

uint64_t TerminalHost::Ticks() {
  return TicksAfter(SteadyClock::now() - start_);
}

void TerminalHost::SleepUntilTick(uint64_t target) {
  const Time due = start_ + std::chrono::duration_cast<SteadyClock::duration>(TimeOfTick(target));
  while (Ticks() < target) Pump(due);
}

void TerminalHost::Sound(const Tone& tone) {
  while (!tones_.Queue(tone)) Pump(std::nullopt);
  ServiceTones();
}

void TerminalHost::Drain() {
  ServiceTones();
  while (!tones_.Idle()) Pump(std::nullopt);
}

void TerminalHost::Pump(std::optional<Time> deadline) {
  HandleSignals();
  ServiceTones();
  Earliest(deadline, tones_.NextEvent());
  Earliest(deadline, esc_deadline_);

  pollfd watched[] = {{input_fd_, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
  if (poll(watched, 2, PollTimeout(deadline, SteadyClock::now())) < 0 && errno != EINTR)
    throw std::system_error(errno, std::generic_category(), "waiting for the terminal");

  if (watched[0].revents & POLLIN) ReadInput();
  if (watched[1].revents & POLLIN) signals_.DrainWake();
  HandleSignals();
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw EndedBySignal{SIGHUP};
  ServiceTones();
  if (esc_deadline_ && SteadyClock::now() >= *esc_deadline_) {
    decoder_.Timeout(decoded_);
    esc_deadline_.reset();
  }
  for (std::string& key : decoded_) keys_.push_back(std::move(key));
  decoded_.clear();
}

void TerminalHost::ReadInput() {
  char bytes[4096];
  const ssize_t count = read(input_fd_, bytes, sizeof bytes);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw EndedBySignal{SIGHUP};  // the terminal is gone
  }
  if (count == 0) return;
  decoder_.Feed(std::string_view(bytes, static_cast<size_t>(count)), decoded_);
  // An unfinished sequence waits for its next byte only so long.
  esc_deadline_.reset();
  if (decoder_.Pending())
    esc_deadline_ = SteadyClock::now() + std::chrono::milliseconds(KeyDecoder::kEscTimeoutMs);
  for (const KeyDecoder::ModeReport& report : decoder_.TakeModeReports()) {
    // Set or reset: the terminal knows the mode and can be asked to use it.
    if (report.mode == KeyDecoder::kSynchronizedOutputMode &&
        (report.state == 1 || report.state == 2))
      synchronized_output_ = true;
  }
  for (const KeyDecoder::CapabilityReport& report : decoder_.TakeCapabilityReports()) {
    if (report.known && report.name == kRepeatCapability) renderer_.AllowRepeats();
  }
}

void TerminalHost::HandleSignals() {
  for (int signal : signals_.TakePending()) {
    switch (signal) {
      case SIGINT:
      case SIGTERM:
      case SIGHUP:
        throw EndedBySignal{signal};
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

void TerminalHost::ServiceTones() {
  if (tones_.Idle()) return;  // nothing to start or end: not even a clock read
  // Each tone rings the bell once, when it starts sounding.
  const int bells = tones_.Service(SteadyClock::now());
  if (bells > 0) Send(std::string(static_cast<size_t>(bells), kBell));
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

void TerminalHost::Repaint() {
  if (!last_screen_) return;
  frame_.clear();
  renderer_.Frame(*last_screen_, frame_);
  if (frame_.empty()) return;  // the terminal shows it already
  if (synchronized_output_ && frame_.size() > kTearingBytes) {
    frame_.insert(0, kBeginSynchronizedFrame);
    frame_ += kEndSynchronizedFrame;
  }
  Send(frame_);
}

void TerminalHost::Send(std::string_view bytes) {
  if (!bytes.empty() && !WriteAll(output_fd_, bytes)) throw EndedBySignal{SIGHUP};
}

}  // namespace sweatly
