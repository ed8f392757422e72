// A host for in-process tests of real program code. It implements all four
// ports with scripted keys, an instant clock and recorders, so a test runs
// the program's logic to its end without a terminal and never hangs.
//
//   TestConsole t;                      // a host and a console on it
//   t.host.TypeText("150\r");           // keys, in the order typed
//   t.host.PressKey(scan::kDown);       // a key without a character code
//   RunProgram(t.console, body);        // or call console operations directly
//   EXPECT_EQ(t.Row(3).substr(0, 5), "Hello");
//
// When the program polls for a key and the script has none left, the host
// throws ScriptExhausted instead of waiting.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/keys.h"
#include "console/ports.h"
#include "console/screen_state.h"

namespace sweatly {

// The program waited for a key that the test did not script.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for a key the script does not have") {}
};

class TestHost : public Display, public Keyboard, public Clock, public Speaker {
 public:
  // A tone as queued, with the tick count at the moment it was queued.
  struct QueuedTone {
    Tone tone;
    uint64_t tick = 0;
  };

  ConsolePorts Ports() { return ConsolePorts{*this, *this, *this, *this}; }

  // Keyboard script.
  void PushKey(std::string key_text) { keys_.push_back(std::move(key_text)); }
  // Each character of text becomes one key (Enter is "\r", Esc "\x1b").
  void TypeText(std::string_view text);
  // A key without a character code, e.g. scan::kDown.
  void PressKey(uint8_t scan_code) { PushKey(ExtendedKey(scan_code)); }
  std::size_t KeysWaiting() const { return keys_.size(); }
  // AwaitKey with no key waiting returns quietly this many times (PollKey
  // then gives the empty text) before it throws ScriptExhausted.
  int idle_waits = 0;
  // Called once at the start of every SleepUntilTick, before the clock
  // moves: keys it pushes were "typed during" the wait.
  std::function<void(TestHost&)> during_sleep;

  // What the display was given.
  int present_count() const { return present_count_; }
  const ScreenState& last_presented() const { return last_presented_; }

  // The instant clock: every wait ends at once at its target tick.
  uint64_t ticks() const { return ticks_; }
  void set_ticks(uint64_t ticks) { ticks_ = ticks; }
  // Length in ticks of every wait, in order.
  const std::vector<uint64_t>& waits() const { return waits_; }

  // The speaker: every tone queued, and how often the end waited for them.
  const std::vector<QueuedTone>& tones() const { return tones_; }
  int drain_count() const { return drain_count_; }

  // Ports.
  void Present(const ScreenState& screen) override;
  std::string TakeKey() override;
  void AwaitKey() override;
  uint64_t Ticks() override { return ticks_; }
  void SleepUntilTick(uint64_t target) override;
  void Sound(const Tone& tone) override { tones_.push_back({tone, ticks_}); }
  void Drain() override { ++drain_count_; }

 private:
  std::deque<std::string> keys_;
  int present_count_ = 0;
  ScreenState last_presented_;
  uint64_t ticks_ = 0;
  std::vector<uint64_t> waits_;
  std::vector<QueuedTone> tones_;
  int drain_count_ = 0;
};

// A test host with a console on it, and readers of the console's screen.
struct TestConsole {
  TestConsole() = default;
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  TestHost host;
  Console console{host.Ports()};

  // Fills every row with a letter of its own (row 1 'A', row 25 'Y'); row 25
  // stops at column 79 so that no scroll is left pending.
  void FillRows();

  // The 80 character codes of a row (1-25), as a text.
  std::string Row(int row) const;
  // length codes of a row from column on.
  std::string TextAt(int row, int column, int length) const;
  uint8_t AttributeAt(int row, int column) const;
};

// The 80 character codes of a row of any screen state, as a text.
std::string RowText(const ScreenState& screen, int row);

// Runs action and returns the error stop it ends with, if it ends with one.
std::optional<ErrorStop> CatchErrorStop(const std::function<void()>& action);

}  // namespace sweatly
