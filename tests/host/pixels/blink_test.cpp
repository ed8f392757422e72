// The blink phases of the VGA text mode at 70 frames a second: text 16
// frames on and 16 off, the cursor 8 and 8, and when the next change shows.
#include "host/pixels/blink.h"

#include <gtest/gtest.h>

namespace sweatly {
namespace {

using std::chrono::nanoseconds;

// The start of a frame at 70 Hz, rounded up to the nanosecond.
nanoseconds Frame(int64_t frame) {
  return nanoseconds((frame * 1'000'000'000 + 69) / 70);
}

TEST(Blink, TextAndCursorBlinkInStepAtTheirRates) {
  struct Case {
    int64_t frame;
    bool text_on, cursor_on;
  };
  const Case kCases[] = {{0, true, true},    {7, true, true},   {8, true, false},
                         {15, true, false},  {16, false, true}, {24, false, false},
                         {31, false, false}, {32, true, true},  {70 * 64, true, true}};
  for (const Case& c : kCases) {
    const BlinkPhase phase = BlinkPhaseAt(Frame(c.frame));
    EXPECT_EQ(phase.text_on, c.text_on) << "frame " << c.frame;
    EXPECT_EQ(phase.cursor_on, c.cursor_on) << "frame " << c.frame;
  }
  // Just before a change the phase is still the old one.
  EXPECT_TRUE(BlinkPhaseAt(Frame(8) - nanoseconds(1)).cursor_on);
}

TEST(Blink, TheNextChangeIsTheCursorsOrTheTextsOrNone) {
  EXPECT_EQ(NextBlinkChange(Frame(0), true, false), Frame(8));
  EXPECT_EQ(NextBlinkChange(Frame(8), true, true), Frame(16));
  EXPECT_EQ(NextBlinkChange(Frame(3), false, true), Frame(16));
  EXPECT_EQ(NextBlinkChange(Frame(16), false, true), Frame(32));
  EXPECT_EQ(NextBlinkChange(Frame(5), false, false), std::nullopt);
  // At the change itself the next one is a whole half period later.
  const nanoseconds next = *NextBlinkChange(Frame(8), true, false);
  EXPECT_NE(BlinkPhaseAt(next).cursor_on, BlinkPhaseAt(Frame(8)).cursor_on);
}

}  // namespace
}  // namespace sweatly
