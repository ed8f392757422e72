// The machine underneath the console in a window: the screen drawn as the
// VGA text mode draws it, keys from the window's keyboard events, the PC
// clock tick on the monotonic clock, and the speaker's tones through the
// audio device. Every wait sleeps in SDL's event wait, waking for events,
// the next blink and the next tone, so the window stays alive in any wait
// and an idle program uses next to no processor time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/ports.h"
#include "host/common/host_base.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/pixel_screen.h"
#include "host/sdl/audio_out.h"
#include "host/sdl/key_map.h"
#include "host/sdl/title_note.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_view.h"
#include "host/sdl/window_watch.h"

namespace sweatly {

// Thrown from a wait when the window is closed: the end of the program as
// a normal end, the tones cut short. Nothing of the program catches it.
struct WindowClosed {};

// SDL's video and events, started before the window and ended after it.
class SdlVideo {
 public:
  // Throws std::runtime_error when there is no display to show a window on.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  // Leaves the video running to the process's end, with a window in it that
  // was destroyed from outside: ending it would wait for that window's end.
  void Abandon() { abandoned_ = true; }

 private:
  bool abandoned_ = false;
};

class WindowHost final : public HostBase {
 public:
  WindowHost(const Cp437Font& font, const WindowOptions& options = {});
  ~WindowHost() override = default;

  // SDL's id of the window, for reading it back.
  Uint32 WindowId() const { return view_.Id(); }

  // Keeps the last screen shown until a key is pressed; throws
  // WindowClosed when the window is closed instead.
  void HoldUntilDismissed();

  void Present(const ScreenState& screen) override;
  Key TakeKey() override;
  void Drain() override;

  // One event, as the wait hands each over. The tests give their key
  // presses and typed text here: SDL's queue does not carry a typed text
  // pushed by the program under every SDL (not through the layer that gives
  // SDL 2's interface over SDL 3).
  void Handle(const SDL_Event& event);

 private:
  using Time = std::chrono::steady_clock::time_point;

  // One wait: sleeps until an event, the next blink, the next tone event or
  // deadline (none: no limit of its own), whichever comes first, and
  // handles what came. Throws WindowClosed when the window is closed.
  void Pump(std::optional<SteadyTime> deadline) override;
  // The device plays the tones back to back: each is queued as it is.
  void ToneQueued(const Tone& tone) override { audio_->Play(tone); }
  void HandleEvents();
  // Keeps keys typed ahead, up to the queue's bound; beyond it, a bell.
  void Queue(const std::vector<Key>& keys);
  // Does what a window command asks: full screen, screenshot or copy.
  void Carry(WindowCommand command);
  // A key press the window keeps for itself (Ctrl+Shift+P too), or one
  // for the program.
  void HandlePress(const KeyPress& press);
  // The window's own events: shown, hidden, resized.
  void HandleWindowEvent(const SDL_WindowEvent& event);
  // Draws every cell at the present blink phase and shows them all.
  void ShowAll();

  // Made once the video is up, and gone after it: the wait at the end for a
  // cut tone's fade comes after the window and the video have gone.
  std::optional<AudioOut> audio_;
  SdlVideo video_;
  WindowView view_;
  WindowWatch watch_;
  TitleNote title_;
  PixelScreen pixels_;
  KeyReader key_reader_;
};

}  // namespace sweatly
