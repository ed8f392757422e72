// The pure pieces of the terminal host: the tone queue and its bells, the
// tick arithmetic, the start-up refusal and the raw mode.
#include <gtest/gtest.h>

#include <chrono>

#include "console/ports.h"
#include "host/common/tick_time.h"
#include "host/common/tone_player.h"
#include "host/terminal/raw_mode.h"
#include "host/terminal/startup_checks.h"

namespace sweatly {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// The cast drops any fraction finer than the clock's tick. The tests compare against this value
// exactly, so the player has to round a tone's seconds the same way.
const auto kBeepLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(kBeepTone.seconds));

// Each test gets a fresh player and passes the time in as a parameter, counted from t0, so nothing
// sleeps and tones last no real time.
class TonePlayerTest : public ::testing::Test {
 protected:
  TonePlayer player;
  const TonePlayer::Time t0 = std::chrono::steady_clock::now();
};

// Service returns the number of bells to ring at that moment. With length L the three tones start
// at t0, t0 + L and t0 + 2L. The call at t0 + 3L rings nothing but is still needed: it retires the
// last tone, after which the player is idle and has no next event.
TEST_F(TonePlayerTest, ThreeTonesRingOneBellEachOneAfterAnother) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.Queue(kBeepTone));
  EXPECT_EQ(player.Service(t0), 1);
  EXPECT_EQ(player.NextEvent(), t0 + kBeepLength);
  EXPECT_EQ(player.Service(t0 + kBeepLength - nanoseconds(1)), 0);
  EXPECT_EQ(player.Service(t0 + kBeepLength), 1);
  EXPECT_EQ(player.Service(t0 + 2 * kBeepLength), 1);
  EXPECT_FALSE(player.Idle());  // the third is still sounding
  EXPECT_EQ(player.Service(t0 + 3 * kBeepLength), 0);
  EXPECT_TRUE(player.Idle());
  EXPECT_EQ(player.NextEvent(), std::nullopt);
}

// A tone keeps its place from Queue until a Service call at or after its end. Starting the first
// tone therefore frees nothing; the call at t0 + L retires it and starts the second, which leaves
// room for exactly one more.
TEST_F(TonePlayerTest, AFullQueueRefusesUntilATonePlayedOut) {
  for (int i = 0; i < Speaker::kQueueSize; ++i) ASSERT_TRUE(player.Queue(kBeepTone)) << i;
  EXPECT_FALSE(player.Queue(kBeepTone));
  player.Service(t0);
  EXPECT_FALSE(player.Queue(kBeepTone));  // the one sounding still holds its place
  player.Service(t0 + kBeepLength);
  EXPECT_TRUE(player.Queue(kBeepTone));
  EXPECT_FALSE(player.Queue(kBeepTone));
}

TEST_F(TonePlayerTest, AHostThatWasAwayLongRingsNoBurstOfBells) {
  for (int i = 0; i < 5; ++i) player.Queue(kBeepTone);
  player.Service(t0);
  // Serviced again only ten tones' time later: one tone starts, not four.
  const TonePlayer::Time late = t0 + 10 * kBeepLength;
  // Measured from t0, the four waiting tones would all have been over by 5L. The second tone
  // starts at the late moment instead, and its end is counted from there, so the rest stay one
  // length apart.
  EXPECT_EQ(player.Service(late), 1);
  EXPECT_EQ(player.NextEvent(), late + kBeepLength);
}

// Part ticks are dropped, so 91.03 gives 91, and a negative time counts as zero rather than
// wrapping in the unsigned result.
TEST(TickTime, CountsAtTheClockRateOfThePc) {
  EXPECT_EQ(TicksAfter(nanoseconds(0)), 0u);
  EXPECT_EQ(TicksAfter(nanoseconds(-5)), 0u);
  EXPECT_EQ(TicksAfter(seconds(1)), 18u);                   // 18.2065 a second
  EXPECT_EQ(TicksAfter(seconds(5)), 91u);                   // 91.03
  EXPECT_EQ(TicksAfter(seconds(3600)), 65543u);             // 65543.3
  // 400 days are about 3.5e16 nanoseconds, so an intermediate product with any factor above 533
  // would no longer fit in 64 bits.
  EXPECT_EQ(TicksAfter(seconds(86400 * 400)), 629216015u);  // no overflow after a long run
  // Exact however long the clock runs: 100 years, and its whole range.
  EXPECT_EQ(TicksAfter(seconds(100ll * 365 * 86400)), 57415961425u);
  EXPECT_EQ(TicksAfter(nanoseconds::max()), 167925156355u);
  EXPECT_EQ(TicksAfter(milliseconds(54)), 0u);  // a tick lasts 54.9254 ms
  EXPECT_EQ(TicksAfter(milliseconds(55)), 1u);
}

// TimeOfTick must round up to the whole nanosecond. One tick is 54925493.22 ns, so tick 1 is at
// 54925494; rounded down to 54925493, TicksAfter would still say 0.
TEST(TickTime, TheTimeOfATickIsTheFirstMomentItHasPassed) {
  for (uint64_t ticks :
       {1ull, 2ull, 18ull, 91ull, 59659ull, 65536ull, 1573040ull, 4000000000ull, 167925156355ull}) {
    const nanoseconds at = TimeOfTick(ticks);
    EXPECT_EQ(TicksAfter(at), ticks) << ticks;
    EXPECT_EQ(TicksAfter(at - nanoseconds(1)), ticks - 1) << ticks;
  }
  // Kept out of the loop because ticks - 1 would wrap around for tick 0.
  EXPECT_EQ(TimeOfTick(0), nanoseconds(0));
  EXPECT_EQ(TimeOfTick(100'000'000'000ull), nanoseconds(5492549321979919208));  // 174 years
  // Beyond the clock's range: the longest time it holds.
  EXPECT_EQ(TimeOfTick(167925156356ull), nanoseconds::max());
  EXPECT_EQ(TimeOfTick(UINT64_MAX), nanoseconds::max());
}

// The facts that pass every check, at the smallest size accepted. The refusal cases start from
// these and spoil what they are about.
TerminalFacts GoodTerminal() {
  return {.input_is_terminal = true,
          .output_is_terminal = true,
          .term = "xterm-256color",
          .size = TerminalSize{24, 80}};
}

struct RefusalCase {
  const char* name;
  TerminalFacts facts;
  const char* message;  // nullptr: accepted
};

// Takes the facts by value, so each case alters its own copy. The parameter is a plain function
// pointer, which only lambdas without captures convert to.
TerminalFacts With(TerminalFacts facts, void (*change)(TerminalFacts&)) {
  change(facts);
  return facts;
}

// Test names and messages show the case's name.
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class StartupRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StartupRefusalTest, SaysWhatIsNeededAndWhatWasFound) {
  const RefusalCase& c = GetParam();
  const std::optional<std::string> refusal = StartupRefusal(c.facts);
  // Handled apart because a std::string must not be built from a null pointer.
  if (c.message == nullptr)
    EXPECT_EQ(refusal, std::nullopt);
  else
    EXPECT_EQ(refusal, std::string(c.message));
}

// The name generator puts each case's name into the test's name, so names must be unique and use
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Terminals, StartupRefusalTest,
    ::testing::Values(
        RefusalCase{"Smallest", GoodTerminal(), nullptr},
        RefusalCase{"Large",
                    With(GoodTerminal(),
                         [](auto& f) {
                           // Rows come first, then columns; the messages give them the other way
                           // round. The outer braces are for the optional, the inner ones for the
                           // size.
                           f.size = {{60, 200}};
                         }),
                    nullptr},
        RefusalCase{"InputNotATerminal",
                    With(GoodTerminal(), [](auto& f) { f.input_is_terminal = false; }),
                    "sweatly needs a terminal on standard input and standard output, but standard "
                    "input is not a terminal"},
        RefusalCase{"OutputNotATerminal",
                    With(GoodTerminal(),
                         [](auto& f) {
                           f.output_is_terminal = false;
                           // The size is missing too, yet the expected message is about the
                           // output: that check comes before the one for size.
                           f.size.reset();
                         }),
                    "sweatly needs a terminal on standard input and standard output, but standard "
                    "output is not a terminal"},
        // The first failing check decides.
        RefusalCase{"NeitherATerminalNorTerm",
                    With(GoodTerminal(),
                         [](auto& f) {
                           // Input, output and TERM all fail here, and standard input is the one
                           // reported.
                           f.input_is_terminal = f.output_is_terminal = false;
                           f.term.reset();
                         }),
                    "sweatly needs a terminal on standard input and standard output, but standard "
                    "input is not a terminal"},
        RefusalCase{"TermUnset", With(GoodTerminal(), [](auto& f) { f.term.reset(); }),
                    "sweatly needs TERM to name a terminal that places the cursor and shows "
                    "colours, but TERM is not set"},
        RefusalCase{"TermEmpty", With(GoodTerminal(), [](auto& f) { f.term = ""; }),
                    "sweatly needs TERM to name a terminal that places the cursor and shows "
                    "colours, but TERM is empty"},
        RefusalCase{"TermDumb", With(GoodTerminal(), [](auto& f) { f.term = "dumb"; }),
                    "sweatly needs TERM to name a terminal that places the cursor and shows "
                    "colours, but TERM is \"dumb\""},
        RefusalCase{"OneColumnShort",
                    With(GoodTerminal(),
                         [](auto& f) {
                           f.size = {{24, 79}};
                         }),
                    "sweatly needs a terminal of at least 80 columns by 24 rows, but this one has "
                    "79 columns by 24 rows"},
        RefusalCase{"OneRowShort",
                    With(GoodTerminal(),
                         [](auto& f) {
                           f.size = {{23, 200}};
                         }),
                    "sweatly needs a terminal of at least 80 columns by 24 rows, but this one has "
                    "200 columns by 23 rows"},
        RefusalCase{"SizeUnknown", With(GoodTerminal(), [](auto& f) { f.size.reset(); }),
                    "sweatly needs a terminal of at least 80 columns by 24 rows, but this "
                    "terminal does not report its size"}),
    [](const auto& info) { return std::string(info.param.name); });

// RawModeFrom works on a plain termios value, so no terminal is needed. The cooked settings hold
// both flags that must go and flags that must survive.
TEST(RawMode, ReadsKeysOneByOneUntranslatedAndKeepsTheSignalKeys) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | ISTRIP | BRKINT | IUTF8;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
  cooked.c_cflag = CS7 | CREAD;
  cooked.c_cc[VMIN] = 1;
  cooked.c_cc[VINTR] = 3;

  const termios raw = RawModeFrom(cooked);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u);    // Ctrl-C, Ctrl-Z still raise their signals
  // The cooked settings lack NOFLSH, so RawModeFrom has to add it; without it a signal key
  // discards queued input and output.
  EXPECT_NE(raw.c_lflag & NOFLSH, 0u);  // and throw away no output on the way out
  // ICRNL would turn Enter's carriage return into a newline, IXON would swallow Ctrl-S and Ctrl-Q,
  // and ISTRIP would cut the eighth bit off UTF-8 bytes.
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // CSIZE is a mask of several bits, so its whole value is compared; a test for nonzero would
  // accept CS7 as well.
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  // With VMIN and VTIME both zero a read returns at once, and a result of 0 bytes means no key is
  // waiting, not end of input.
  EXPECT_EQ(raw.c_cc[VMIN], 0);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  // What raw mode has no business with stays as found.
  EXPECT_NE(raw.c_iflag & (BRKINT | IUTF8), 0u);
  EXPECT_NE(raw.c_cflag & CREAD, 0u);
  EXPECT_EQ(raw.c_cc[VINTR], 3);
}

}  // namespace
}  // namespace sweatly
