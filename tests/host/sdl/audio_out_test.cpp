// The audio output on SDL's disk driver, made to wait a second between its
// buffers: closing a device waits for its thread, here about that second, so
// a tone's end or a stop in the middle of one (the window closed) that took
// anything like it would have closed the device itself instead of letting a
// thread of its own do it.
#include "host/sdl/audio_out.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

namespace sweatly {
namespace {

using Clock = std::chrono::steady_clock;

// Far below the second a close would wait, far above a busy machine's delays.
constexpr auto kBlocked = std::chrono::milliseconds(500);

class AudioOutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "1000", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  // The devices let go close on threads of their own, a second each here,
  // and leave SDL's audio up until then: once they have, it ends, so that
  // the tests after these get the driver they ask for.
  static void TearDownTestSuite() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE"})
      unsetenv(name);
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  static inline const std::string file_ = (std::filesystem::temp_directory_path() /
                                           ("sweatly-window-audio-" + std::to_string(getpid())))
                                              .string();
};

TEST_F(AudioOutTest, LettingTheDeviceGoAfterATonePlayedOutTakesNoTime) {
  AudioOut audio;
  audio.Play({800, 0.004});  // fewer samples than a buffer: played at the first request
  ASSERT_GT(audio.Left(), std::chrono::milliseconds(0)) << "no device opened";
  const auto until = Clock::now() + std::chrono::seconds(5);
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
