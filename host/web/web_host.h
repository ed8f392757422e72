// The machine underneath the console in a web page: the screen drawn as
// the VGA text mode draws it into the page's canvas, keys from the page's
// keyboard events and buttons, the PC clock tick on the browser's
// monotonic clock, and the speaker's tones through Web Audio.
//
// The program runs on the page's own thread; every wait of the ports
// yields to the browser (the build's Asyncify) and sleeps until a key,
// the next blink or the next tone event, so the page stays alive in any
// wait and an idle program costs next to nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/ports.h"
#include "host/common/host_base.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/pixel_screen.h"
#include "host/web/page_calls.h"

namespace sweatly {

class WebHost final : public HostBase {
 public:
  explicit WebHost(const Cp437Font& font);
  ~WebHost() override = default;

  void Present(const ScreenState& screen) override;
  Key TakeKey() override;

 private:
  void Pump(std::optional<SteadyTime> deadline) override;
  // The page queues the tones back to back on the audio clock.
  void ToneQueued(const Tone& tone) override;
  void TakePageKeys();
  // Tells the page the screen's text, attributes and places.
  void ShowScreen();
  static page::ScreenPlaces PlacesOf(const ScreenState& screen);
  // Hands the rectangle around the cells (row, column), drawn already, to
  // the page.
  void Show(const PixelScreen::Cells& cells);

  PixelScreen pixels_;
  std::vector<uint8_t> rgba_;  // the picture as the canvas takes it
  std::array<uint8_t, ScreenState::kRows * ScreenState::kColumns> attributes_{};
  page::ScreenPlaces places_;  // as the page was last told
};

}  // namespace sweatly
