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
  EXPECT_EQ(host.TakeKey(), Key::Character('a'));
  EXPECT_EQ(host.TakeKey(), Key());
  host.idle_waits = 2;
  EXPECT_NO_THROW(host.AwaitKey());
  EXPECT_NO_THROW(host.AwaitKey());
  EXPECT_THROW(host.AwaitKey(), ScriptExhausted);
}

// A scripted key text is the key PollKey gives that text for; a text no
// key has is refused, not turned into some other key.
TEST(TestHost, AKeyTextIsScriptedAsItsKey) {
  TestHost host;
  host.PushKey(std::string_view("\r"));
  host.PushKey(std::string_view("\0P", 2));
  host.PushKey(std::string_view("\0\0", 2));
  EXPECT_EQ(host.TakeKey(), Key::Character(13));
  EXPECT_EQ(host.TakeKey(), Key::Extended(80));
  EXPECT_EQ(host.TakeKey(), Key::Extended(0));
  for (const std::string_view text : {std::string_view(""), std::string_view("\0", 1),
                                      std::string_view("ab"), std::string_view("\0ab", 3)})
    EXPECT_THROW(host.PushKey(text), std::invalid_argument) << text.size();
  EXPECT_EQ(host.KeysWaiting(), 0u);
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
