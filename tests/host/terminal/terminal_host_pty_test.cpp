// The terminal host on a pseudo-terminal: keys, the bounded type-ahead, the
// lone Esc, delays, bells, resizes, resumes and a hang-up, each ending with
// the terminal given back exactly as found. The signals that end the
// program end the process, and are tested on the real program
// (tests/e2e/program/).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "host/terminal/raw_mode.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_wait.h"
#include "tests/support/same_modes.h"

namespace sweatly {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One tick period, 54.925 ms.
constexpr auto kTick =
    std::chrono::nanoseconds(1'000'000'000ll * kTimerPeriodsPerTick / kTimerHertz);

ScreenState ScreenWith(std::string_view text) {
  ScreenState screen;
  for (size_t i = 0; i < text.size(); ++i)
    screen.At(1, static_cast<int>(i) + 1).code = static_cast<uint8_t>(text[i]);
  return screen;
}

class TerminalHostOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    SetSize(25, 80);
    ASSERT_EQ(tcgetattr(slave_, &found_), 0);
    options_.colors = ColorMode::kBasic16;
    options_.glyphs = GlyphMode::kAscii;
    options_.erase_uses_background = false;
    options_.repeats_characters = false;
  }

  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void SetSize(int rows, int columns) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }

  TerminalHost MakeHost() { return TerminalHost(slave_, slave_, options_, {25, 80}); }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // All the host has written so far.
  std::string Output() {
    std::string bytes;
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
  }

  bool ModesAsFound() {
    termios now{};
    return tcgetattr(slave_, &now) == 0 && SameModes(now, found_);
  }

  int master_ = -1;
  int slave_ = -1;
  termios found_{};
  RenderOptions options_;
};

TEST_F(TerminalHostOnPty, TakesTheTerminalAndGivesItBackExactlyAsFound) {
  {
    TerminalHost host = MakeHost();
    termios raw{};
    tcgetattr(slave_, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    const std::string entered = Output();
    EXPECT_NE(entered.find("\x1b[?1049h"), std::string::npos);  // alternate screen
    EXPECT_NE(entered.find("\x1b[?7l"), std::string::npos);     // autowrap off
  }
  EXPECT_TRUE(ModesAsFound());
  const std::string left = Output();
  EXPECT_NE(left.find("\x1b[0m"), std::string::npos);      // colours reset
  EXPECT_NE(left.find("\x1b[?25h"), std::string::npos);    // cursor visible
  EXPECT_NE(left.find("\x1b[?7h"), std::string::npos);     // autowrap on
  EXPECT_EQ(left.substr(left.size() - 8), "\x1b[?1049l");  // main screen, last
}

TEST_F(TerminalHostOnPty, KeysTypedBeforeAndDuringADelayComeOutInOrderAfterIt) {
  TerminalHost host = MakeHost();
  Type("ab\x1b[B");  // a, b, cursor down
  const uint64_t target = host.Ticks() + 2;
  const auto start = Clock::now();
  host.SleepUntilTick(target);
  const auto slept = Clock::now() - start;
  EXPECT_GE(host.Ticks(), target);
  EXPECT_GT(slept, kTick - milliseconds(1));  // between one and two tick periods
  EXPECT_LT(slept, 2 * kTick + milliseconds(20));
  EXPECT_EQ(KeyText(host.TakeKey()), "a");
  EXPECT_EQ(KeyText(host.TakeKey()), "b");
  EXPECT_EQ(KeyText(host.TakeKey()), ExtendedKey(scan::kDown));
  EXPECT_EQ(KeyText(host.TakeKey()), "");
}

TEST_F(TerminalHostOnPty, TypeAheadHoldsItsSizeInKeysAndDropsTheKeysBeyond) {
  TerminalHost host = MakeHost();
  // More keys than it holds, some of them sequences, in one read and in two.
  std::string typed;
  for (size_t i = 0; i < kTypeAheadKeys - 1; ++i) typed += char('a' + i % 26);
  Type(typed + "\x1b[B" + "XYZ");
  host.SleepUntilTick(host.Ticks() + 1);
  Type("late");
  host.SleepUntilTick(host.Ticks() + 1);
  for (size_t i = 0; i < kTypeAheadKeys - 1; ++i)
    ASSERT_EQ(KeyText(host.TakeKey()), std::string(1, typed[i])) << i;
  EXPECT_EQ(KeyText(host.TakeKey()), ExtendedKey(scan::kDown));  // the last that fitted
  EXPECT_EQ(KeyText(host.TakeKey()), "");
  // Taken keys make room again.
  Type("q");
  host.AwaitKey();
  EXPECT_EQ(KeyText(host.TakeKey()), "q");
}

TEST_F(TerminalHostOnPty, FortyKeysInOneWriteKeepThirtyTwoAndRingTheBellOnce) {
  TerminalHost host = MakeHost();
  Output();
  Type(std::string(40, 'k'));
  host.SleepUntilTick(host.Ticks() + 1);
  EXPECT_EQ(Output(), "\a");
  size_t kept = 0;
  while (KeyText(host.TakeKey()) == "k") ++kept;
  EXPECT_EQ(kept, kTypeAheadKeys);
}

TEST_F(TerminalHostOnPty, ALoneEscIsAKeyAfterTheSequenceTimeout) {
  TerminalHost host = MakeHost();
  Type("\x1b");
  const auto start = Clock::now();
  std::string key;
  int waits = 0;
  while (key.empty() && Clock::now() - start < milliseconds(500)) {
    host.AwaitKey();
    ++waits;
    key = KeyText(host.TakeKey());
  }
  const auto elapsed = Clock::now() - start;
  EXPECT_EQ(key, CharacterKey(code::kEsc));
  // The host's wait is the decoder's timeout; a loaded machine may wake the
  // test that much later again, a host that waits for the next key never.
  EXPECT_LT(elapsed, milliseconds(2 * KeyDecoder::kEscTimeoutMs + 100));
  EXPECT_GE(elapsed,
            milliseconds(KeyDecoder::kEscTimeoutMs));  // the rest of a sequence was awaited
  EXPECT_LE(waits, 3);                                 // asleep, not spinning, meanwhile
}

TEST_F(TerminalHostOnPty, EachToneRingsTheBellWhenItStartsOneAfterAnother) {
  TerminalHost host = MakeHost();
  Output();
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) host.Sound(kBeepTone);
  EXPECT_EQ(Output(), "\a");  // the first starts at once; the caller goes on
  std::vector<Clock::duration> rang;
  while (rang.size() < 2 && Clock::now() - start < milliseconds(2000)) {
    host.AwaitKey();  // wakes for the next tone
    for (char c : Output())
      if (c == '\a') rang.push_back(Clock::now() - start);
  }
  ASSERT_EQ(rang.size(), 2u);
  const auto length = std::chrono::duration<double>(kBeepTone.seconds);
  EXPECT_NEAR(std::chrono::duration<double>(rang[0]).count(), length.count(), 0.03);
  EXPECT_NEAR(std::chrono::duration<double>(rang[1]).count(), 2 * length.count(), 0.03);
  host.Drain();  // returns once the last has played out
  EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 3 * length.count());
  EXPECT_EQ(Output(), "");
}

TEST_F(TerminalHostOnPty, AResizeRepaintsTheLastScreenAtTheNewSize) {
  TerminalHost host = MakeHost();
  host.Present(ScreenWith("HELP"));
  EXPECT_NE(Output().find("HELP"), std::string::npos);

  SetSize(20, 60);
  raise(SIGWINCH);
  EXPECT_EQ(KeyText(host.TakeKey()), "");
  const std::string notice = Output();
  EXPECT_NE(notice.find("80x24"), std::string::npos) << notice;
  EXPECT_NE(notice.find("60x20"), std::string::npos) << notice;

  SetSize(25, 80);
  raise(SIGWINCH);
  EXPECT_EQ(KeyText(host.TakeKey()), "");
  EXPECT_NE(Output().find("HELP"), std::string::npos);
}

TEST_F(TerminalHostOnPty, AContinueTakesTheTerminalAgainAndRepaintsWhole) {
  TerminalHost host = MakeHost();
  host.Present(ScreenWith("HELP"));
  Output();
  host.Present(ScreenWith("HELP"));
  EXPECT_EQ(Output(), "");  // nothing changed: nothing sent
  // As after a stop during which the shell put its own modes back.
  tcsetattr(slave_, TCSANOW, &found_);
  raise(SIGCONT);
  EXPECT_EQ(KeyText(host.TakeKey()), "");
  termios now{};
  tcgetattr(slave_, &now);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(Output().find("HELP"), std::string::npos);
}

TEST_F(TerminalHostOnPty, AHangUpEndsTheProgramEvenWithSighupIgnored) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &previous);  // as under nohup
  {
    TerminalHost host = MakeHost();
    close(master_);
    master_ = -1;
    try {
      host.AwaitKey();
      ADD_FAILURE() << "the wait went on";
    } catch (const EndedBySignal& ended) {
      EXPECT_EQ(ended.signal, SIGHUP);
    }
  }  // giving back a terminal that is gone does not hang or throw
  sigaction(SIGHUP, &previous, nullptr);
}

// The host's wait: input, the signal pipe, a hang-up, a timeout.
TEST_F(TerminalHostOnPty, TheWaitReportsInputAsItArrivesAndAHangUpAsOne) {
  const termios raw = RawModeFrom(found_);
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw), 0);  // keys readable as typed, as the host has it
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  {
    TerminalWait wait(slave_, pipe_fds[0]);
    const auto start = Clock::now();
    Readable found = wait.Wait(milliseconds(20));
    EXPECT_GE(Clock::now() - start, milliseconds(20));  // never before the timeout
    EXPECT_FALSE(found.input || found.wake);
    Type("a");
    found = wait.Wait(std::chrono::seconds(1));
    EXPECT_TRUE(found.input);
    EXPECT_FALSE(found.wake);
    ASSERT_EQ(write(pipe_fds[1], "w", 1), 1);
    EXPECT_TRUE(wait.Wait(std::chrono::seconds(1)).wake);
    close(master_);
    master_ = -1;
    found = wait.Wait(std::chrono::seconds(1));
    EXPECT_TRUE(found.input);
    EXPECT_TRUE(found.empty_read_hangs_up);
  }
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

const std::regex kRepeat("\x1b\\[[0-9]*b");
constexpr std::string_view kQuery = "\x1bP+q726570\x1b\\";

// The host's answers to its queries: REP (CSI n b) is sent only to a
// terminal that has said it has it (many that call themselves xterm lack it
// and would show garbled rows), and synchronized output wraps only repaints
// and frames large enough to be seen half drawn.
class TerminalReplies : public TerminalHostOnPty {
 protected:
  TerminalHost MakeHost(bool ask_repeat, bool ask_synchronized = true) {
    options_.erase_uses_background = true;
    options_.ask_for_repeat = ask_repeat;
    options_.ask_for_synchronized_output = ask_synchronized;
    return TerminalHostOnPty::MakeHost();
  }

  // The terminal answers (or another key is typed), then "k": the host has
  // read the answer once it has the key.
  void Answer(TerminalHost& host, std::string_view answer) {
    Type(std::string(answer) + "k");
    host.AwaitKey();
    EXPECT_EQ(KeyText(host.TakeKey()), "k");
  }

  // Presents a screen with one row of a single letter, 80 times.
  void PresentRow(TerminalHost& host, int row, char letter) {
    for (int column = 1; column <= 80; ++column) screen_.At(row, column).code = uint8_t(letter);
    host.Present(screen_);
  }

  // What the host has written, read until it holds the end of what is
  // expected (the pseudo-terminal passes bytes on a little later) or 2 s,
  // a wide margin, have passed.
  std::string OutputUntil(std::string_view end) {
    std::string bytes;
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    while (bytes.find(end) == std::string::npos && poll(&ready, 1, 2000) == 1) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      bytes.append(buffer, size_t(count));
    }
    return bytes;
  }

  ScreenState screen_;
};

TEST_F(TerminalReplies, RepeatNeverSentUnlessTheTerminalConfirmsIt) {
  struct Case {
    bool ask;
    const char* answer;  // what the terminal says to the query, if asked
    bool repeats;
  };
  const Case cases[] = {
      {true, "", false},                                                     // no answer
      {true, "\x1bP0+r726570\x1b\\", false},                                 // "no such capability"
      {true, "\x1bP1+r636f6c6f7273=323536\x1b\\", false},                    // another capability
      {true, "\x1bP1+r726570=1B5B25703125647B317D252D2564620\x1b\\", true},  // "rep"
      {false, "\x1bP1+r726570=1B5B\x1b\\", false},  // not asked: not believed
  };
  for (const Case& c : cases) {
    screen_ = ScreenState{};
    TerminalHost host = MakeHost(c.ask);
    PresentRow(host, 1, 'x');
    const std::string before = OutputUntil("xxx");
    EXPECT_EQ(before.find(kQuery) != std::string::npos, c.ask) << c.answer;
    EXPECT_FALSE(std::regex_search(before, kRepeat)) << c.answer;
    Answer(host, c.answer);
    PresentRow(host, 2, 'y');
    const std::string after = OutputUntil("y");
    EXPECT_EQ(std::regex_search(after, kRepeat), c.repeats) << c.answer;
    EXPECT_NE(after.find('y'), std::string::npos) << c.answer;
    host.Leave();
    OutputUntil("\x1b[?1049l");
  }
}

TEST_F(TerminalReplies, SynchronizedOutputOnlyForLargeFrames) {
  TerminalHost host = MakeHost(false);
  PresentRow(host, 1, 'x');
  const std::string before = OutputUntil("xxx");
  EXPECT_NE(before.find("\x1b[?2026$p"), std::string::npos);  // the question
  EXPECT_EQ(before.find("\x1b[?2026h"), std::string::npos);   // no answer yet
  Answer(host, "\x1b[?2026;2$y");
  PresentRow(host, 2, 'y');  // one row: about 80 bytes
  const std::string small = OutputUntil("yyy");
  EXPECT_EQ(small.find("\x1b[?2026h"), std::string::npos) << small;
  // Every row changed at once: some 2000 bytes, wrapped whole.
  for (Cell& cell : screen_.cells) cell.code = 'z';
  host.Present(screen_);
  const std::string large = OutputUntil("\x1b[?2026l");
  EXPECT_EQ(large.rfind("\x1b[?2026h", 0), 0u) << large.substr(0, 40);
  EXPECT_GT(large.size(), 1024u);
}

// Synchronized output is used only after the host's own question has had a
// yes: a terminal that was not asked (one that would show the question) is
// not believed, and no answer or "not recognised" leaves it off.
TEST_F(TerminalReplies, SynchronizedOutputOnlyOnAYesToTheQuestion) {
  struct Case {
    bool ask;
    const char* answer;
    bool wraps;
  };
  const Case cases[] = {
      {true, "", false},
      {true, "\x1b[?2026;0$y", false},   // not recognised
      {true, "\x1b[?2026;1$y", true},    // set
      {false, "\x1b[?2026;2$y", false},  // not asked: not believed
  };
  for (const Case& c : cases) {
    screen_ = ScreenState{};
    TerminalHost host = MakeHost(false, c.ask);
    PresentRow(host, 1, 'x');
    const std::string before = OutputUntil("xxx");
    EXPECT_EQ(before.find("\x1b[?2026$p") != std::string::npos, c.ask) << c.answer;
    Answer(host, c.answer);
    for (Cell& cell : screen_.cells) cell.code = 'z';
    host.Present(screen_);
    host.Leave();
    const std::string frame = OutputUntil("\x1b[?1049l");
    EXPECT_EQ(frame.find("\x1b[?2026h") != std::string::npos, c.wraps) << c.answer;
  }
}

}  // namespace
}  // namespace sweatly
