// The blinking of the VGA text mode in its frames.
#include "host/pixels/blink.h"

#include <cstdint>

namespace sweatly {
namespace {

constexpr int64_t kFramesPerSecond = 70;
constexpr int64_t kTextHalfPeriod = 16;   // frames on, then as many off
constexpr int64_t kCursorHalfPeriod = 8;  // frames on, then as many off
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t FrameAt(std::chrono::nanoseconds time) {
  return time.count() < 0 ? 0 : time.count() * kFramesPerSecond / kNanosecondsPerSecond;
}

// The start of frame, rounded up so that FrameAt gives frame there.
std::chrono::nanoseconds StartOfFrame(int64_t frame) {
  return std::chrono::nanoseconds((frame * kNanosecondsPerSecond + kFramesPerSecond - 1) /
                                  kFramesPerSecond);
}

int64_t NextMultiple(int64_t frame, int64_t step) {
  return (frame / step + 1) * step;
}

}  // namespace

BlinkPhase BlinkPhaseAt(std::chrono::nanoseconds since_start) {
  const int64_t frame = FrameAt(since_start);
  return {.text_on = frame / kTextHalfPeriod % 2 == 0,
          .cursor_on = frame / kCursorHalfPeriod % 2 == 0};
}

std::optional<std::chrono::nanoseconds> NextBlinkChange(std::chrono::nanoseconds since_start,
                                                        bool cursor_shown, bool text_blinks) {
  // The cursor's half period divides the text's, so the cursor's step covers both.
  const int64_t frame = FrameAt(since_start);
  if (cursor_shown) return StartOfFrame(NextMultiple(frame, kCursorHalfPeriod));
  if (text_blinks) return StartOfFrame(NextMultiple(frame, kTextHalfPeriod));
  return std::nullopt;
}

}  // namespace sweatly
