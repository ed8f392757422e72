// What the hosts share: the bounded key queue, the tick clock's time of a
// tick, and the Clock and Speaker waits over a host's single wait, on a
// host whose clock moves only when it waits.
#include "host/common/host_base.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace sweatly {
namespace {

using std::chrono::nanoseconds;

// A host whose wait jumps its clock to the deadline, or by a step when it
// has none (a key or an event would have ended it), and services the tones.
class StepHost : public HostBase {
 public:
  static constexpr SteadyTime kStart = SteadyTime{} + std::chrono::hours(1);
  StepHost() : HostBase(kStart) {}

  std::vector<std::optional<SteadyTime>> deadlines;  // every wait's
  std::vector<Tone> queued;                          // tones the host was handed
  int started = 0;                                   // tones the host was told of
  SteadyTime now = kStart;
  nanoseconds step = std::chrono::milliseconds(10);

  using HostBase::EndBurst;
  using HostBase::Keys;
  using HostBase::NextToneEvent;
  using HostBase::Start;
  using HostBase::TimeOf;

  void Present(const ScreenState&) override {}
  Key TakeKey() override { return Keys().Take(); }
  // The keys of one burst, as a decoder hands them over.
  void Burst(size_t count, char letter) {
    for (size_t i = 0; i < count; ++i) Add(Key::Character(uint8_t(letter)));
    EndBurst();
  }

 private:
  void Pump(std::optional<SteadyTime> deadline) override {
    deadlines.push_back(deadline);
    std::optional<SteadyTime> due = deadline;
    Earliest(due, NextToneEvent());
    now = due && *due != SteadyTime::max() ? std::max(now, *due) : now + step;
    ServiceTones();
  }
  SteadyTime Now() override { return now; }
  void ToneQueued(const Tone& tone) override { queued.push_back(tone); }
  void TonesStarted(int count) override { started += count; }
};

const auto kBeepLength = std::chrono::duration_cast<SteadyTime::duration>(
    std::chrono::duration<double>(kBeepTone.seconds));

Key Numbered(size_t n) {
  return Key::Extended(uint8_t(n));
}

TEST(KeyQueue, KeepsKeysInOrderUpToItsBoundAndDropsTheRest) {
  KeyQueue keys;
  for (size_t i = 0; i < kTypeAheadKeys; ++i) EXPECT_TRUE(keys.Push(Numbered(i))) << i;
  EXPECT_FALSE(keys.Push(Key::Character('x')));
  EXPECT_EQ(keys.Size(), kTypeAheadKeys);
  EXPECT_EQ(keys.Take(), Numbered(0));
  EXPECT_TRUE(keys.Push(Key::Character('y')));  // a taken key makes room for one
  Key key, last;
  while (!(key = keys.Take()).IsNone()) last = key;
  EXPECT_EQ(last, Key::Character('y'));
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.Take(), Key());
}

// Keys pushed and taken in turn go round the queue's places many times over
// and come out in order; Clear leaves it empty and usable.
TEST(KeyQueue, KeepsTheOrderRoundAndRoundAndClears) {
  KeyQueue keys;
  size_t pushed = 0, taken = 0;
  for (int lap = 0; lap < 5; ++lap) {
    while (keys.Push(Numbered(pushed))) ++pushed;
    for (int i = 0; i < 7; ++i) ASSERT_EQ(keys.Take(), Numbered(taken++));
  }
  EXPECT_EQ(keys.Size(), kTypeAheadKeys - 7);
  while (!keys.Empty()) ASSERT_EQ(keys.Take(), Numbered(taken++));
  EXPECT_EQ(taken, pushed);
  for (const char c : {'a', 'b', 'c'}) keys.Push(Key::Character(uint8_t(c)));
  keys.Clear();
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.Take(), Key());
  EXPECT_TRUE(keys.Push(Key::Character('d')));
  EXPECT_EQ(keys.Take(), Key::Character('d'));
}

// A burst with keys beyond the bound rings once, whatever their number;
// one that fits, and one while a tone is in the queue, ring nothing.
TEST(HostBase, AKeyBeyondTheBoundRingsOnceForItsBurst) {
  StepHost host;
  host.Burst(40, 'a');
  EXPECT_EQ(host.Keys().Size(), kTypeAheadKeys);
  EXPECT_EQ(host.started, 1);
  EXPECT_EQ(host.queued, std::vector<Tone>{kBeepTone});  // handed to the host to play
  EXPECT_TRUE(host.deadlines.empty());                   // the bell does not wait
  host.Drain();

  host.Burst(3, 'b');  // into a full queue: one bell more, no key kept
  EXPECT_EQ(host.started, 2);
  EXPECT_EQ(host.Keys().Size(), kTypeAheadKeys);
  host.Drain();

  while (!host.Keys().Empty()) host.Keys().Take();
  host.Burst(kTypeAheadKeys, 'c');  // fits exactly: no bell
  EXPECT_EQ(host.started, 2);
  EXPECT_EQ(host.Keys().Take(), Key::Character('c'));

  // The program's own beep sounding: the bell is left out, not queued behind it.
  const SteadyTime beep = host.now;
  host.Sound(kBeepTone);
  host.Burst(kTypeAheadKeys + 1, 'd');
  host.Drain();
  EXPECT_EQ(host.started, 3);
  EXPECT_EQ(host.now, beep + kBeepLength);
}

TEST(HostBase, SleepsInOneWaitUntilTheTickIsReached) {
  StepHost host;
  host.SleepUntilTick(0);  // already reached: no wait
  EXPECT_TRUE(host.deadlines.empty());
  for (uint64_t target : {1ull, 18ull, 1000ull}) {
    host.deadlines.clear();
    host.SleepUntilTick(target);
    EXPECT_EQ(host.Ticks(), target);
    ASSERT_EQ(host.deadlines.size(), 1u) << target;
    EXPECT_EQ(host.deadlines[0], host.TimeOf(target));
  }
}

TEST(HostBase, ATickBeyondTheClocksRangeIsDueAtItsLatestTime) {
  StepHost host;
  for (uint64_t tick : {std::numeric_limits<uint64_t>::max(), uint64_t{1} << 62})
    EXPECT_EQ(host.TimeOf(tick), SteadyTime::max()) << tick;
  // The last tick that fits is due before the clock's end, and after the start.
  const SteadyTime last = host.TimeOf(167925156355ull - 100000);
  EXPECT_LT(last, SteadyTime::max());
  EXPECT_GT(last, host.Start());
}

TEST(HostBase, AToneBeyondTheQueueWaitsUntilTheFirstHasPlayed) {
  StepHost host;
  const SteadyTime start = host.now;
  for (int i = 0; i < Speaker::kQueueSize; ++i) host.Sound(kBeepTone);
  EXPECT_TRUE(host.deadlines.empty());  // room for all of them: no wait
  EXPECT_EQ(host.started, 1);           // the first sounds at once
  host.Sound(kBeepTone);
  EXPECT_FALSE(host.deadlines.empty());
  EXPECT_EQ(host.now, start + kBeepLength);
  EXPECT_EQ(host.started, 2);
  EXPECT_EQ(host.queued.size(), size_t(Speaker::kQueueSize) + 1);  // each handed over once queued
}

TEST(HostBase, DrainWaitsUntilEveryToneHasPlayed) {
  StepHost host;
  const SteadyTime start = host.now;
  host.Drain();  // nothing queued: returns at once
  EXPECT_TRUE(host.deadlines.empty());
  for (int i = 0; i < 3; ++i) host.Sound(kBeepTone);
  host.Drain();
  EXPECT_EQ(host.now, start + 3 * kBeepLength);
  EXPECT_EQ(host.started, 3);
  EXPECT_EQ(host.NextToneEvent(), std::nullopt);
}

// A host whose clock moves on a little between waits and whose timers wake
// a little early, as a browser's do, and which looks at its tones before it
// waits, as the web page's does: the last tone can end at the start of a wait.
class EarlyHost : public HostBase {
 public:
  EarlyHost() : HostBase(StepHost::kStart) {}
  SteadyTime now = StepHost::kStart;
  int endless = 0;  // waits with nothing to end them but a key
  using HostBase::NextToneEvent;

  void Present(const ScreenState&) override {}
  Key TakeKey() override { return Keys().Take(); }

 private:
  void Pump(std::optional<SteadyTime> deadline) override {
    now += nanoseconds(1);
    ServiceTones();
    std::optional<SteadyTime> due = deadline;
    Earliest(due, NextToneEvent());
    if (!due) {
      ++endless;  // a real host would sleep here for good
      return;
    }
    now = std::max(now, *due - nanoseconds(1));
    ServiceTones();
  }
  SteadyTime Now() override { return now; }
  void ToneQueued(const Tone&) override {}
};

TEST(HostBase, DrainEndsWhenTheLastToneEndsAsAWaitBegins) {
  EarlyHost host;
  for (int i = 0; i < 2; ++i) host.Sound(kBeepTone);
  host.Drain();
  EXPECT_EQ(host.endless, 0);
  EXPECT_EQ(host.NextToneEvent(), std::nullopt);
}

TEST(HostBase, AwaitKeyWaitsOnlyWhileNoKeyWaits) {
  StepHost host;
  host.Keys().Push(Key::Character('a'));
  host.AwaitKey();
  EXPECT_TRUE(host.deadlines.empty());
  host.Keys().Take();
  host.AwaitKey();
  ASSERT_EQ(host.deadlines.size(), 1u);
  EXPECT_EQ(host.deadlines[0], std::nullopt);
}

}  // namespace
}  // namespace sweatly
