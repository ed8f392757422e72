// What the host does with the terminal's answers to its queries: REP (CSI n
// b) is sent only to a terminal that has said it has it (many that call
// themselves xterm lack it and would show garbled rows), and synchronized
// output wraps only repaints and frames large enough to be seen half drawn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <string_view>

#include "host/terminal/terminal_host.h"

namespace sweatly {
namespace {

const std::regex kRepeat("\x1b\\[[0-9]*b");
constexpr std::string_view kQuery = "\x1bP+q726570\x1b\\";

class TerminalReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  TerminalHost MakeHost(bool ask) {
    RenderOptions options{ColorMode::kBasic16, GlyphMode::kAscii, true, false, ask};
    return TerminalHost(slave_, slave_, options, {25, 80});
  }

  // The terminal answers (or another key is typed), then "k": the host has
  // read the answer once it has the key.
  void Answer(TerminalHost& host, std::string_view answer) {
    const std::string bytes = std::string(answer) + "k";
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    host.AwaitKey();
    EXPECT_EQ(host.TakeKey(), "k");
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

  int master_ = -1;
  int slave_ = -1;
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

}  // namespace
}  // namespace sweatly
