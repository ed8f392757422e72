// sweatly-window under a window manager (openbox), as most desktops have
// one: a window destroyed from outside (xdotool windowclose) ends the
// program, a minimised window does not wake for the blink and shows the
// screen again when restored, and --fullscreen starts full screen through
// the manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "tests/e2e/sdl/expected_picture.h"
#include "tests/e2e/sdl/x_session.h"

namespace sweatly::xtest {
namespace {

constexpr bool kWithManager = true;

TEST(WindowManager, ADestroyedWindowEndsTheProgram) {
  // SDL's own destruction of a window that is gone could wait for ever
  // under a manager, now and then: a few rounds.
  for (int round = 0; round < 6; ++round) {
    XSession x(1600, 1000, kWithManager);
    x.StartProgram();
    ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
    x.DestroyWindow();
    EXPECT_EQ(x.WaitForExit(std::chrono::milliseconds(3000)), 0) << "round " << round;
    EXPECT_EQ(x.ProgramErrors(), "") << "round " << round;
  }
}

TEST(WindowManager, AMinimisedWindowDoesNotWakeForTheBlink) {
  XSession x(1600, 1000, kWithManager);
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  ASSERT_TRUE(
      x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, weight_field); }, shot));
  constexpr std::chrono::milliseconds kWatch{2000};
  x.MinimiseWindow();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int64_t before = x.WakeUps();
  std::this_thread::sleep_for(kWatch);
  const int64_t minimised = x.WakeUps() - before;
  std::printf("wake-ups minimised: %.1f/s\n", minimised * 1000.0 / kWatch.count());
  EXPECT_LE(minimised, 2) << "woke while minimised";
  x.RestoreWindow();
  EXPECT_TRUE(
      x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, weight_field); }, shot))
      << DifferingPixels(shot, weight_field) << " pixels differ";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

TEST(WindowManager, FullscreenStartsFullScreen) {
  XSession x(1920, 1080, kWithManager);
  x.StartProgram({"--fullscreen"});
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  EXPECT_TRUE(x.WaitForPicture(
      [&](const Screenshot& s) {
        return s.width == 1920 && s.height == 1080 && ShowsScreen(s, weight_field);
      },
      shot))
      << shot.width << "x" << shot.height;
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

}  // namespace
}  // namespace sweatly::xtest
