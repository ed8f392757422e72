// A host for in-process tests of real program code. It implements all four
// ports with scripted keys, an instant clock and recorders, so a test runs
// the program's logic to its end without a terminal and never hangs.
//
//   TestHost host;
//   host.TypeText("150\r");             // keys, in the order typed
//   host.PressKey(scan::kDown);         // a key without a character code
//   Console console(host.Ports());      // tests/support/test_console.h pairs the two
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

#include "console/ports.h"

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
  void PushKey(Key key) { keys_.push_back(key); }
  // The key whose key text PollKey gives as key_text: one character, or
  // code 0 and a scan code; std::invalid_argument for any other text.
  void PushKey(std::string_view key_text);
  // Each character of text becomes one key (Enter is "\r", Esc "\x1b").
  void TypeText(std::string_view text);
  // A key without a character code, e.g. scan::kDown.
  void PressKey(uint8_t scan_code) { PushKey(Key::Extended(scan_code)); }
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
  Key TakeKey() override;
  void AwaitKey() override;
  uint64_t Ticks() override { return ticks_; }
  void SleepUntilTick(uint64_t target) override;
  void Sound(const Tone& tone) override { tones_.push_back({tone, ticks_}); }
  void Drain() override { ++drain_count_; }

 private:
  std::deque<Key> keys_;
  int present_count_ = 0;
  ScreenState last_presented_;
  uint64_t ticks_ = 0;
  std::vector<uint64_t> waits_;
  std::vector<QueuedTone> tones_;
  int drain_count_ = 0;
};

}  // namespace sweatly
