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

  using HostBase::KeepBurst;
  using HostBase::Keys;
  using HostBase::NextToneEvent;
  using HostBase::Start;
  using HostBase::TimeOf;

  void Present(const ScreenState&) override {}
  std::string TakeKey() override { return Keys().Take(); }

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

TEST(KeyQueue, KeepsKeysInOrderUpToItsBoundAndDropsTheRest) {
  KeyQueue keys;
  for (size_t i = 0; i < kTypeAheadKeys; ++i) EXPECT_TRUE(keys.Push(std::to_string(i))) << i;
  EXPECT_FALSE(keys.Push("dropped"));
  EXPECT_EQ(keys.Size(), kTypeAheadKeys);
  EXPECT_EQ(keys.Take(), "0");
  EXPECT_TRUE(keys.Push("last"));  // a taken key makes room for one
  std::string key, last;
  while (!(key = keys.Take()).empty()) last = key;
  EXPECT_EQ(last, "last");
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.Take(), "");
}

// Keys pushed and taken in turn go round the queue's places many times over
// and come out in order; Clear leaves it empty and usable.
TEST(KeyQueue, KeepsTheOrderRoundAndRoundAndClears) {
  KeyQueue keys;
  int pushed = 0, taken = 0;
  for (int lap = 0; lap < 5; ++lap) {
    while (keys.Push(std::to_string(pushed))) ++pushed;
    for (int i = 0; i < 7; ++i) ASSERT_EQ(keys.Take(), std::to_string(taken++));
  }
  EXPECT_EQ(keys.Size(), kTypeAheadKeys - 7);
  while (!keys.Empty()) ASSERT_EQ(keys.Take(), std::to_string(taken++));
  EXPECT_EQ(taken, pushed);
  for (const char* key : {"a", "b", "c"}) keys.Push(key);
  keys.Clear();
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(keys.Take(), "");
  EXPECT_TRUE(keys.Push("d"));
  EXPECT_EQ(keys.Take(), "d");
}

std::vector<std::string> Burst(size_t count, char letter) {
  return std::vector<std::string>(count, std::string(1, letter));
}

// A burst with keys beyond the bound rings once, whatever their number;
// one that fits, and one while a tone is in the queue, ring nothing.
TEST(HostBase, AKeyBeyondTheBoundRingsOnceForItsBurst) {
  StepHost host;
  std::vector<std::string> burst = Burst(40, 'a');
  host.KeepBurst(burst);
  EXPECT_EQ(host.Keys().Size(), kTypeAheadKeys);
  EXPECT_EQ(host.started, 1);
  EXPECT_EQ(host.queued, std::vector<Tone>{kBeepTone});  // handed to the host to play
  EXPECT_TRUE(host.deadlines.empty());                   // the bell does not wait
  host.Drain();

  burst = Burst(3, 'b');  // into a full queue: one bell more, no key kept
  host.KeepBurst(burst);
  EXPECT_EQ(host.started, 2);
  EXPECT_EQ(host.Keys().Size(), kTypeAheadKeys);
  host.Drain();

  while (!host.Keys().Empty()) host.Keys().Take();
  burst = Burst(kTypeAheadKeys, 'c');  // fits exactly: no bell
  host.KeepBurst(burst);
  EXPECT_EQ(host.started, 2);
  EXPECT_EQ(host.Keys().Take(), "c");

  // The program's own beep sounding: the bell is left out, not queued behind it.
  burst = Burst(kTypeAheadKeys, 'd');
  const SteadyTime beep = host.now;
  host.Sound(kBeepTone);
  host.KeepBurst(burst);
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

TEST(HostBase, AwaitKeyWaitsOnlyWhileNoKeyWaits) {
  StepHost host;
  host.Keys().Push("a");
  host.AwaitKey();
  EXPECT_TRUE(host.deadlines.empty());
  host.Keys().Take();
  host.AwaitKey();
  ASSERT_EQ(host.deadlines.size(), 1u);
  EXPECT_EQ(host.deadlines[0], std::nullopt);
}

}  // namespace
}  // namespace sweatly
