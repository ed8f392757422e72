// The audio output on SDL's dummy driver, whose device drains for two
// buffers when it closes, as real ones do: neither a tone's end nor a stop
// in the middle of one (the window closed) waits for that.
#include "host/sdl/audio_out.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

namespace sweatly {
namespace {

using Clock = std::chrono::steady_clock;

class AudioOutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// A device closed on the caller's thread would hold it at least this long.
constexpr auto kBlocked = std::chrono::milliseconds(8);

TEST_F(AudioOutTest, LettingTheDeviceGoAfterATonePlayedOutTakesNoTime) {
  AudioOut audio;
  audio.Play({800, 0.02});
  ASSERT_GT(audio.Left(), std::chrono::milliseconds(0)) << "no device opened";
  const auto until = Clock::now() + std::chrono::seconds(2);
  Clock::duration longest{};
  while (Clock::now() < until) {
    const auto before = Clock::now();
    const std::optional<std::chrono::nanoseconds> rest = audio.Rest();
    longest = std::max(longest, Clock::now() - before);
    if (!rest) break;
    std::this_thread::sleep_for(*rest);
  }
  EXPECT_EQ(audio.Left(), std::chrono::nanoseconds(0)) << "the device was not let go";
  EXPECT_LT(longest, kBlocked);
}

TEST_F(AudioOutTest, StoppingDuringAToneLetsTheDeviceGoAtOnce) {
  AudioOut audio;
  audio.Play({800, 1});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto before = Clock::now();
  audio.Stop();
  EXPECT_LT(Clock::now() - before, kBlocked);
  EXPECT_EQ(audio.Left(), std::chrono::nanoseconds(0));
}

}  // namespace
}  // namespace sweatly
