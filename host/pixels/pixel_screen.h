// The screen of a host that shows pixels: the last screen the console
// gave, its picture at the blink phase it shows, and what changed in it
// since the last Present or blink, for the host to show those cells alone.
// The blink counts from the host's start.
#pragma once

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "console/ports.h"
#include "host/common/wait_time.h"
#include "host/pixels/blink.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/picture.h"

namespace sweatly {

class PixelScreen {
 public:
  using Cells = std::vector<std::pair<int, int>>;  // (row 1-25, column 1-80)

  // A blank screen drawn whole at the phase at now.
  PixelScreen(const Cp437Font& font, SteadyTime start, SteadyTime now);

  // What a Present changed: the cells drawn again, and whether a character
  // changed (not only a colour or the cursor).
  struct Changes {
    Cells cells;
    bool text_changed = false;
  };
  // Takes the screen's marked changes and draws the cells that look different.
  Changes Present(const ScreenState& screen);
  // Moves to the phase at now and draws the cells whose look that changes
  // (the blinking ones and the cursor's); none when the phase stays.
  Cells Blink(SteadyTime now);
  // When the phase that shows next changes; nothing while nothing blinks.
  std::optional<SteadyTime> NextBlink(SteadyTime now) const;
  // Draws every cell at the phase at now.
  void DrawAll(SteadyTime now);

  const Picture& picture() const { return picture_; }
  const ScreenState& screen() const { return screen_; }

 private:
  BlinkPhase PhaseAt(SteadyTime now) const { return BlinkPhaseAt(now - start_); }

  const Cp437Font& font_;
  const SteadyTime start_;
  ScreenState screen_;  // the last screen the console gave
  BlinkPhase phase_;    // the phase the picture shows
  Picture picture_;
};

}  // namespace sweatly
