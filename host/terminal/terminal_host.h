// The machine underneath the console on a real terminal: the screen drawn
// through the renderer, keys read from the terminal and decoded, the PC
// clock tick on the monotonic clock, and the speaker as the terminal's bell.
// Every wait sleeps on the terminal and the signal pipe (terminal_wait.h),
// so keys, resizes and suspends are handled in any wait; signals that end the
// program end it from their handlers (signals.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ports.h"
#include "host/common/host_base.h"
#include "host/terminal/keys/key_decoder.h"
#include "host/terminal/render/renderer.h"
#include "host/terminal/signals.h"
#include "host/terminal/terminal_io.h"
#include "host/terminal/terminal_session.h"
#include "host/terminal/terminal_wait.h"

namespace sweatly {

// Thrown from a wait or a write when the terminal hangs up (signal SIGHUP,
// also when SIGHUP itself is ignored). Not an end of the program's own:
// nothing of the program catches it; main restores the terminal and exits
// with 128 + signal.
struct EndedBySignal {
  int signal = 0;
};

class TerminalHost final : public HostBase {
 public:
  // Installs the signal handlers and takes the terminal (raw mode, alternate
  // screen) at once. size is the terminal's size as found at start-up.
  TerminalHost(int input_fd, int output_fd, RenderOptions options, TerminalSize size);
  // Gives the terminal back if Leave has not.
  ~TerminalHost() override = default;

  // Gives the terminal back exactly as found.
  void Leave() { session_.Leave(); }

  void Present(const ScreenState& screen) override;
  Key TakeKey() override;

 private:
  using Time = std::chrono::steady_clock::time_point;

  // One wait: sleeps until input, a signal, the next tone event, the end of
  // a lone Esc's wait, or deadline (none: no limit of its own), whichever
  // comes first, and handles what came. Returns early on a signal.
  void Pump(std::optional<SteadyTime> deadline) override;
  // Each tone rings the bell once, when it starts sounding.
  void TonesStarted(int count) override;
  void HandleSignals();
  void ReadInput(bool empty_read_hangs_up);
  void Suspend();
  void TakeTerminalAgain();
  void Resize();
  void Repaint();
  const std::string& WrappedFrame();
  void Send(std::string_view bytes);

  int input_fd_;
  int output_fd_;
  // Declared first so that the handlers are in place before the terminal is
  // taken, and are removed only after it is given back.
  SignalWatch signals_;
  TerminalSession session_;
  TerminalWait wait_;
  Renderer renderer_;
  KeyDecoder decoder_;
  // The last look at the terminal (a wait, or a read that did not fill its
  // buffer) found no more input waiting, and the host has made no system
  // call since that could wait: TakeKey need not look again.
  bool input_drained_ = false;
  // The last read filled its buffer: more may be waiting that the wait
  // would not report, as it reports only input arriving.
  bool input_left_ = false;
  std::optional<Time> esc_deadline_;  // while the decoder holds an unfinished sequence
  std::string frame_;
  bool asked_synchronized_output_ = false;  // only an answer to our own query counts
  bool synchronized_output_ = false;        // the terminal said it knows the mode
};

}  // namespace sweatly
