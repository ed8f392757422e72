// The blinking of the VGA text mode, counted in its frames at 70 Hz from
// the host's start: cells with the blink bit show their foreground 16 frames
// and hide it 16, the cursor shows 8 frames and hides 8, all in step.
#pragma once

#include <chrono>
#include <optional>

namespace sweatly {

struct BlinkPhase {
  bool text_on = true;    // blinking cells show their foreground
  bool cursor_on = true;  // the cursor shows, if the console shows it
  bool operator==(const BlinkPhase&) const = default;
};

BlinkPhase BlinkPhaseAt(std::chrono::nanoseconds since_start);

// When, after since_start, the next change of the phase that shows comes:
// the cursor's if cursor_shown, the text's if text_blinks; nothing if
// neither shows.
std::optional<std::chrono::nanoseconds> NextBlinkChange(std::chrono::nanoseconds since_start,
                                                        bool cursor_shown, bool text_blinks);

}  // namespace sweatly
