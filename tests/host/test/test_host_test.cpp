// The test host itself: its script ends loudly, its clock jumps, and what
// it recorded stays as it was given.
#include <gtest/gtest.h>

#include "tests/support/test_console.h"

namespace sweatly {
namespace {

TEST(TestHost, AwaitKeyThrowsOnceTheScriptAndIdleWaitsAreUsedUp) {
  TestHost host;
  host.TypeText("a");
  EXPECT_NO_THROW(host.AwaitKey());  // a key is waiting
  EXPECT_EQ(host.TakeKey(), "a");
  EXPECT_EQ(host.TakeKey(), "");
  host.idle_waits = 2;
  EXPECT_NO_THROW(host.AwaitKey());
  EXPECT_NO_THROW(host.AwaitKey());
  EXPECT_THROW(host.AwaitKey(), ScriptExhausted);
}

TEST(TestHost, SleepRunsTheHookFirstAndNeverGoesBack) {
  TestHost host;
  host.set_ticks(100);
  uint64_t ticks_in_hook = 0;
  host.during_sleep = [&](TestHost& h) { ticks_in_hook = h.ticks(); };
  host.SleepUntilTick(191);
  EXPECT_EQ(ticks_in_hook, 100u);
  EXPECT_EQ(host.Ticks(), 191u);
  host.SleepUntilTick(50);
  EXPECT_EQ(host.Ticks(), 191u);
  EXPECT_EQ(host.waits(), (std::vector<uint64_t>{91, 0}));
}

TEST(TestHost, KeepsACopyOfThePresentedScreen) {
  TestConsole t;
  t.console.WriteText("one");
  t.host.Present(t.console.Screen());
  t.console.SetCursor(1, 1);
  t.console.WriteText("two");
  EXPECT_EQ(RowText(t.host.last_presented(), 1).substr(0, 3), "one");
  EXPECT_EQ(t.TextAt(1, 1, 3), "two");
  EXPECT_EQ(t.host.present_count(), 1);
}

}  // namespace
}  // namespace sweatly
