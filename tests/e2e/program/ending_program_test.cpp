// The real program ended from outside on a pseudo-terminal: every signal
// whose default action ends a process, at the weight field and while the
// program is held in a write to a terminal that has stopped reading; two
// quits in quick succession; a flood of keys during the pause. Each ends
// (or goes on) with the terminal given back: its modes exactly as found,
// the main screen, the cursor shown, attributes reset, synchronized output
// off, and the status of the signal.
//
// Linux only in part: a write that holds the program is seen in /proc.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "tests/e2e/program/program_on_pty.h"
#include "tests/e2e/program/shown_modes.h"
#include "tests/support/same_modes.h"

namespace sweatly {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kWeightPrompt = "Weight:";
// The longest an ending signal may take to end the program, even when the
// terminal does not read; it takes about a millisecond.
constexpr milliseconds kEndsWithin{100};
// Time for the program to end where nothing holds it: generous for a
// loaded machine.
constexpr milliseconds kEndLimit{5000};

void ExpectModesAsFound(const ProgramOnPty& program) {
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesFound()));
}

// The modes, and each thing the terminal shows given back, as separate
// expectations, once the output still on its way has been read.
void ExpectTerminalGivenBack(ProgramOnPty& program) {
  ExpectModesAsFound(program);
  program.ReadAvailable();
  const ShownModes modes = ModesAfter(program.Output());
  EXPECT_FALSE(modes.alternate_screen);
  EXPECT_FALSE(modes.cursor_hidden);
  EXPECT_FALSE(modes.autowrap_off);
  EXPECT_FALSE(modes.synchronized);
  EXPECT_FALSE(modes.attributes_set);
  EXPECT_FALSE(modes.shifted_out);
}

void ExpectEndedBy(const ProgramOnPty::Ending& ending, int signal) {
  ASSERT_TRUE(WIFSIGNALED(ending.status)) << "exited with " << WEXITSTATUS(ending.status);
  EXPECT_EQ(WTERMSIG(ending.status), signal) << strsignal(WTERMSIG(ending.status));
}

struct EndingSignal {
  const char* name;
  int signal;                 // sent with kill(2), or
  const char* key = nullptr;  // typed: it raises signal
};

// Test names and messages show the case's name.
void PrintTo(const EndingSignal& c, std::ostream* out) {
  *out << c.name;
}

// SIGRTMIN is no constant: the first real-time signal is asked for at run time.
constexpr int kRealTime = -1;

const EndingSignal kEndingSignals[] = {
    {"Sighup", SIGHUP},
    {"Sigint", SIGINT},
    {"CtrlC", SIGINT, "\x03"},
    {"Sigquit", SIGQUIT},
    {"CtrlBackslash", SIGQUIT, "\x1c"},
    {"Sigill", SIGILL},
    {"Sigtrap", SIGTRAP},
    {"Sigabrt", SIGABRT},
    {"Sigbus", SIGBUS},
    {"Sigfpe", SIGFPE},
    {"Sigsegv", SIGSEGV},
    {"Sigsys", SIGSYS},
    {"Sigusr1", SIGUSR1},
    {"Sigusr2", SIGUSR2},
    {"Sigpipe", SIGPIPE},
    {"Sigalrm", SIGALRM},
    {"Sigterm", SIGTERM},
    {"Sigvtalrm", SIGVTALRM},
    {"Sigprof", SIGPROF},
    {"Sigxcpu", SIGXCPU},
    {"Sigxfsz", SIGXFSZ},
#ifdef SIGRTMIN
    {"FirstRealTime", kRealTime},
#endif
};

enum class Moment { kAtTheWeightField, kHeldInAWrite };

class EndedBySignal : public ::testing::TestWithParam<std::tuple<EndingSignal, Moment>> {};

TEST_P(EndedBySignal, GivesTheTerminalBackAndEndsWithTheSignalsStatus) {
  const auto& [ending, moment] = GetParam();
  const int signal = ending.signal == kRealTime ? SIGRTMIN : ending.signal;
  ProgramOnPty program;
  ASSERT_TRUE(program.ReadUntil(kWeightPrompt));
  if (moment == Moment::kHeldInAWrite) {
#ifndef __linux__
    GTEST_SKIP() << "a write that holds the program is seen in /proc";
#endif
    // At the pick list a repaint is large enough to go out as a
    // synchronized frame, so the end must close one cut short.
    program.Type("150\r30\r");
    ASSERT_TRUE(program.ReadUntil("Select Exersize"));
    ASSERT_TRUE(program.HoldInWrite());
  }
  const auto sent = SteadyClock::now();
  if (ending.key != nullptr)
    program.Type(ending.key);
  else
    kill(program.Pid(), signal);
  // Not read meanwhile: a terminal held up stays held up.
  const auto ended = program.WaitForEnd(kEndLimit, moment == Moment::kAtTheWeightField);
  ASSERT_TRUE(ended) << "still running";
  if (moment == Moment::kHeldInAWrite) {
    EXPECT_LT(ended->at - sent, kEndsWithin)
        << std::chrono::duration<double, std::milli>(ended->at - sent).count() << " ms";
  }
  ExpectEndedBy(*ended, signal);
  ExpectTerminalGivenBack(program);
  // The whole-screen frames it was held in used synchronized output, so its
  // end above is no accident.
  if (moment == Moment::kHeldInAWrite) {
    EXPECT_NE(program.Output().find("\x1b[?2026h"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Combine(::testing::ValuesIn(kEndingSignals),
                                            ::testing::Values(Moment::kAtTheWeightField,
                                                              Moment::kHeldInAWrite)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Moment::kAtTheWeightField
                                       ? "AtTheWeightField"
                                       : "HeldInAWrite");
                         });

// Without every signal blocked during the restore, a second quit that came
// while the first one's handler ran ended the program with the terminal
// raw: in a fifth to a half of the runs at gaps of 5 to 50 microseconds on
// the machine where this was written. Each gap is tried several times.
constexpr int kQuitGapsMicroseconds[] = {5, 10, 20, 30, 40, 50, 60, 70};
constexpr int kRunsPerGap = 4;

// Sent with kill(2), or typed as Ctrl-\ twice.
class TwoQuits : public ::testing::TestWithParam<bool> {};

TEST_P(TwoQuits, InQuickSuccessionNeverLeaveTheTerminalRaw) {
  const bool typed = GetParam();
  for (int gap : kQuitGapsMicroseconds) {
    for (int run = 0; run < kRunsPerGap; ++run) {
      SCOPED_TRACE(std::to_string(gap) + " microseconds apart, run " + std::to_string(run));
      ProgramOnPty program;
      ASSERT_TRUE(program.ReadUntil(kWeightPrompt));
      // A terminal that has kept up with the output, as one a person types on.
      program.ReadUntilQuiet(milliseconds(10));
      const auto quit = [&] {
        if (typed)
          program.Type("\x1c");
        else
          kill(program.Pid(), SIGQUIT);
      };
      quit();
      const auto first = SteadyClock::now();
      while (SteadyClock::now() - first < std::chrono::microseconds(gap)) {
      }
      quit();
      const auto ended = program.WaitForEnd(kEndLimit);
      ASSERT_TRUE(ended);
      ExpectEndedBy(*ended, SIGQUIT);
      // A second Ctrl-\\ that comes once the modes are back flushes, as the
      // modes found say (no NOFLSH), the output the terminal has not read
      // yet, the leave sequence too: only the modes can be promised then.
      if (typed)
        ExpectModesAsFound(program);
      else
        ExpectTerminalGivenBack(program);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Quits, TwoQuits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Typed" : "Sent"; });

// Keys that answer nothing at the closing question, and no signal keys:
// letters, a cursor key, a character beyond ASCII, a title string and an
// overlong sequence, which the decoder reads and drops.
std::string FloodPattern() {
  return "abcdefghijklm\x1b[B\xc3\xa9\x1b]0;" + std::string(200, 'T') + "\a\x1b[" +
         std::string(100, '1') + "A";
}

// The peak resident memory of process pid so far in KiB (VmHWM), where
// /proc tells it (Linux).
std::optional<long> PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
}

TEST(Flood, TwentyMegabytesDuringThePauseKeepMemoryLowAndTheProgramAnswers) {
  constexpr size_t kFloodBytes = 20'000'000;
  constexpr long kMemoryLimitKiB = 4096;  // 4 MiB
  // The peak comes at the start, and how much of the shared libraries is
  // resident then varies with the machine's page cache by some 200 KiB: where
  // /proc tells the peak before and after the flood, what the flood adds is
  // held to a bound instead (20 MB kept would add some 20000 KiB).
  constexpr long kFloodGrowthLimitKiB = 512;
  ProgramOnPty program;
  ASSERT_TRUE(program.ReadUntil(kWeightPrompt));
  program.Type("150\r");
  program.Type("30\r");
  ASSERT_TRUE(program.ReadUntil("Exersize"));
  program.Type("\r");  // the first activity: the total, then the five-second pause
  ASSERT_TRUE(program.ReadUntil("CALORIES BURNT"));
  const std::optional<long> peak_before_flood = PeakResidentKiB(program.Pid());

  std::string chunk;
  while (chunk.size() < 65536) chunk += FloodPattern();
  const auto flood_start = SteadyClock::now();
  for (size_t sent = 0; sent < kFloodBytes; sent += chunk.size()) program.Type(chunk);
  // The terminal takes the flood as fast as the program reads it: a
  // program that slowed down with what it had read would take minutes.
  const auto flood_time = SteadyClock::now() - flood_start;
  ASSERT_LT(flood_time, std::chrono::seconds(60));
  // The keys are to arrive while the program is busy in its pause; a machine
  // too loaded to type them within it cannot show that.
  if (flood_time >= std::chrono::seconds(4))
    GTEST_SKIP() << "the flood took "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(flood_time).count()
                 << " ms to type, more than the pause leaves";

  // The pause ends; the question takes the keys kept (each rings the bell),
  // is shown once they are taken, and still answers Y with the next
  // calculation, whose weight field shows what is typed.
  const size_t question = program.Output().size();
  ASSERT_TRUE(program.ReadUntil("Do Another Calculation", question, milliseconds(10000)));
  const size_t answer = program.Output().size();
  program.Type("y");
  program.Type("987");
  EXPECT_TRUE(program.ReadUntil("987", answer));

  const std::optional<long> peak_after_flood = PeakResidentKiB(program.Pid());

  kill(program.Pid(), SIGTERM);
  const auto ended = program.WaitForEnd(kEndLimit);
  ASSERT_TRUE(ended);
  ExpectEndedBy(*ended, SIGTERM);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory is no measure";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's own memory is no measure";
#endif
#endif
#ifdef __APPLE__
  const long peak_kib = ended->usage.ru_maxrss / 1024;  // in bytes there
#else
  const long peak_kib = ended->usage.ru_maxrss;  // in KiB on Linux and the BSDs
#endif
  if (peak_before_flood && peak_after_flood)
    EXPECT_LT(*peak_after_flood - *peak_before_flood, kFloodGrowthLimitKiB)
        << "peak " << *peak_after_flood << " KiB, " << *peak_before_flood
        << " KiB before the flood";
  else
    EXPECT_LT(peak_kib, kMemoryLimitKiB);
}

}  // namespace
}  // namespace sweatly
