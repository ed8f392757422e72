// PollKey, Delay and Beep on the test host: key texts, tick counts, tones.
#include <gtest/gtest.h>

#include <cmath>

#include "console/errors.h"
#include "console/keys.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// Runs PollKey, Delay and Beep against a test host that is given keys and a tick count and records
// waits, tones and presented screens. Each console test sets up the host, makes its calls and then
// reads those records, while the Key test needs no console. Keys go through the host's queue, so
// what is typed before or during a call comes out of later PollKey calls in the same order.
TEST(PollKey, GivesKeyTextsInTheOrderTyped) {
  TestConsole t;
  t.host.PressKey(scan::kDown);
  t.host.TypeText("\ry");
  EXPECT_EQ(t.console.PollKey(), std::string({'\0', 80}));
  EXPECT_EQ(t.console.PollKey(), "\r");
  EXPECT_EQ(t.console.PollKey(), "y");
  EXPECT_EQ(t.host.present_count(), 0);  // keys were waiting: nothing to show yet
}

TEST(PollKey, WithNothingTypedShowsTheScreenAndGivesTheEmptyText) {
  TestConsole t;
  t.console.WriteText("shown");
  // One wait without a key is allowed: the first PollKey uses it up, and the second throws.
  t.host.idle_waits = 1;
  EXPECT_EQ(t.console.PollKey(), "");
  EXPECT_EQ(t.host.present_count(), 1);
  EXPECT_EQ(RowText(t.host.last_presented(), 1).substr(0, 5), "shown");
  EXPECT_THROW(t.console.PollKey(), ScriptExhausted);  // the script has ended
}

// Every key is one number and back, and one key text; a character key and
// an extended key of the same code differ; no key is 0 and the empty text.
TEST(Key, IsOneNumberAndOneKeyText) {
  EXPECT_EQ(Key::Character(0), Key());
  EXPECT_EQ(KeyText(Key()), "");
  EXPECT_NE(Key::Character(72), Key::Extended(72));
  for (int code = 0; code < 256; ++code) {
    const Key character = Key::Character(uint8_t(code));
    const Key extended = Key::Extended(uint8_t(code));
    EXPECT_EQ(Key::OfNumber(character.Number()), character) << code;
    EXPECT_EQ(Key::OfNumber(extended.Number()), extended) << code;
    EXPECT_EQ(KeyText(extended), std::string({'\0', char(code)})) << code;
    // Character code 0 is the empty key, whose text is "" and not one zero character. Extended
    // code 0 is a real key with a text of two zeros.
    if (code != 0) {
      EXPECT_EQ(KeyText(character), std::string(1, char(code))) << code;
    }
  }
  for (const uint32_t beyond : {512u, 0x10000u, 0xFFFFFFFFu})
    EXPECT_EQ(Key::OfNumber(beyond), Key()) << beyond;
}

class DelayTicks : public ::testing::TestWithParam<std::pair<double, uint64_t>> {};

TEST_P(DelayTicks, WaitsTheRoundedNumberOfTicks) {
  const auto [seconds, ticks] = GetParam();
  TestConsole t;
  t.host.set_ticks(1000);
  t.console.Delay(seconds);
  // A time that rounds to no ticks returns at once, without a wait and without showing the screen.
  if (ticks == 0) {
    EXPECT_TRUE(t.host.waits().empty());
    EXPECT_EQ(t.host.present_count(), 0);
  } else {
    EXPECT_EQ(t.host.waits(), std::vector<uint64_t>{ticks});
    EXPECT_EQ(t.host.present_count(), 1);  // the screen is seen during the wait
  }
  EXPECT_EQ(t.host.ticks(), 1000 + ticks);
}

// The rate is about 18.2065 ticks a second: 0.02 s is 0.36 ticks and gives 0, 0.03 s is 0.55 and
// gives 1. The full day tells this rate from a plain 18.2, which would give 1572480.
INSTANTIATE_TEST_SUITE_P(Seconds, DelayTicks,
                         ::testing::Values(std::pair{0.0, 0u}, std::pair{0.02, 0u},
                                           std::pair{0.03, 1u}, std::pair{1.0, 18u},
                                           std::pair{5.0, 91u}, std::pair{60.0, 1092u},
                                           std::pair{86400.0, 1573040u}));

TEST(Delay, RefusesTimesOutOfRangeWithError5BeforeWaiting) {
  TestConsole t;
  // Both ends of 0 to 86400 are allowed. The check is on the seconds, since -0.001 would round to
  // 0 ticks and yet is refused. NaN needs care because every ordering comparison with it is false.
  for (const double seconds : {-1.0, -0.001, 86400.01, 86401.0, std::nan("")}) {
    const auto stop = CatchErrorStop([&] { t.console.Delay(seconds, ErrorPlace::kResultPause); });
    ASSERT_TRUE(stop) << seconds;
    EXPECT_EQ(stop->number, kErrorIllegalArgument);
    EXPECT_EQ(stop->place, static_cast<int>(ErrorPlace::kResultPause));
  }
  EXPECT_TRUE(t.host.waits().empty());
}

TEST(Delay, KeysTypedDuringTheWaitStayQueuedInOrder) {
  TestConsole t;
  t.host.during_sleep = [](TestHost& host) {
    host.TypeText("n");
    host.PressKey(scan::kUp);
  };
  t.console.Delay(5);
  EXPECT_EQ(t.console.PollKey(), "n");
  EXPECT_EQ(t.console.PollKey(), ExtendedKey(scan::kUp));
}

TEST(Beep, ThreeBellsQueueThreeTonesAndTheProgramGoesOn) {
  TestConsole t;
  t.host.set_ticks(7);
  t.console.SetCursor(2, 2);
  t.console.WriteText("\a\a\a");
  ASSERT_EQ(t.host.tones().size(), 3u);
  for (const auto& queued : t.host.tones()) {
    EXPECT_NEAR(queued.tone.hertz, 799.718, 0.001);
    EXPECT_NEAR(queued.tone.seconds, 0.24716, 0.00001);
    EXPECT_EQ(queued.tick, 7u);  // queued without waiting
  }
  // A bell takes no cell and does not move the cursor, and no drain of the tones is requested.
  EXPECT_EQ(t.console.Screen().column, 2);
  EXPECT_EQ(t.Row(2), std::string(80, ' '));
  EXPECT_EQ(t.host.drain_count(), 0);
}

}  // namespace
}  // namespace sweatly
