// Drives the real program in a real terminal emulator: a tmux server of its
// own (its own socket, no configuration file) with one window of a given
// size. Everything a test needs: starting the program or a shell, typing
// keys, reading the screen as text or as styled cells, resizing, signals,
// and what the program left behind (exit status, standard error, the
// terminal's modes before and after).
//
// A typical test:
//
//   TmuxSession tmux;                         // 80x25, TERM=tmux-256color, UTF-8
//   tmux.StartSweatly();                      // through the recording wrapper
//   ASSERT_TRUE(tmux.WaitForText("Your Current Weight:"));
//   tmux.SendKeys({"Escape"});
//   EXPECT_EQ(tmux.WaitForExit(), 0);
//   EXPECT_EQ(tmux.SttyAfter(), tmux.SttyBefore());
//   EXPECT_FALSE(tmux.AlternateScreen());
//
// Waits poll every 20 ms up to a timeout (kDefaultTimeout unless given), so
// tests never sleep for a fixed time. The server is killed and the scratch
// directory removed when the TmuxSession is destroyed, or by a small cleaner
// process when the test process is killed before that.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sweatly::tmux {

// Only a test that fails waits so long; a loaded machine may take seconds.
inline constexpr std::chrono::milliseconds kDefaultTimeout{30000};

struct SessionOptions {
  int columns = 80;
  int rows = 25;
  // TERM for the program; nothing leaves it unset. The default names what
  // the emulator is: tmux 3.3 takes no repeat (REP) of a non-ASCII character,
  // which an xterm TERM would make the program use.
  std::optional<std::string> term = "tmux-256color";
  // The program's whole environment besides TERM, as NAME=value entries.
  // Nothing else of the test's environment reaches it, so COLORTERM or
  // NO_COLOR of the machine running the tests change nothing.
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
};

// A colour as tmux reports it in a captured pane.
struct Color {
  enum class Kind { kDefault, kIndexed, kRgb };
  Kind kind = Kind::kDefault;
  int value = 0;  // palette index, or 0xRRGGBB
  bool operator==(const Color&) const = default;
};

// One cell of the window as the terminal shows it (reverse video of two
// explicit colours as the colours swapped).
struct StyledCell {
  std::string glyph;  // the character, UTF-8 encoded
  Color foreground;
  Color background;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  explicit TmuxSession(SessionOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Starts the program in the window through a wrapper that records the
  // terminal's modes (stty -a) before and after it, its standard error, its
  // process id and its exit status, then prints kEndedLine and keeps the
  // window open. stdin_from / stdout_to redirect the program (e.g. "/dev/null").
  // Not for Ctrl-Z: the wrapper would stop before the program does.
  void StartSweatly(const std::string& stdin_from = "", const std::string& stdout_to = "");
  // Starts an interactive bash without start-up files, prompt "$ ", for
  // tests that need job control (Ctrl-Z and fg), and records the terminal's
  // modes as the shell leaves them for a command. Type SweatlyCommand() into
  // it: the program is then the shell's job itself, so a stop is seen by the
  // shell only when the program has stopped. WaitForExit then also types
  // the line that records the exit status ($? of the job, after fg too) and
  // the modes after.
  void StartShell();
  // In a shell from StartShell: the program alone, with the options'
  // environment, standard error and process id recorded.
  std::string SweatlyCommand() const;

  // Keys by tmux's names: "Escape", "Enter", "Up", "C-c", "C-z", "y", ...
  void SendKeys(const std::vector<std::string>& keys) const;
  // Types text literally.
  void SendText(const std::string& text) const;
  // Types a line and Enter.
  void TypeLine(const std::string& line) const;

  // The visible rows, every cell kept (trailing blanks too).
  std::vector<std::string> Lines() const;
  // The visible rows joined with line ends.
  std::string Screen() const;
  // The visible rows cell by cell with their colours and attributes.
  std::vector<std::vector<StyledCell>> StyledCells() const;
  // A tmux format of the window's pane, e.g. "#{cursor_x}".
  std::string Format(const std::string& format) const;
  bool AlternateScreen() const { return Format("#{alternate_on}") == "1"; }
  bool CursorVisible() const { return Format("#{cursor_flag}") == "1"; }
  bool Autowrap() const { return Format("#{wrap_flag}") == "1"; }

  // Polls condition every 20 ms until it holds or the timeout passes.
  bool WaitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = kDefaultTimeout) const;
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // Waits until the screen stays the same for a few polls and returns it.
  std::string SettledScreen(std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Resizes the window and waits until the program's terminal has the new
  // size (tmux passes a size on to the terminal with some delay); false if
  // it did not get it in time.
  bool Resize(int columns, int rows) const;

  // The program's process id once it has started (the wrapper's child).
  std::optional<int> ProgramPid() const;
  // Whether the program's process exists and has not ended.
  bool ProgramRunning() const;
  // Sends a signal to the program itself (not the wrapper); false when the
  // program's process id is not known (yet).
  bool SignalProgram(int signal) const;

  // The program's exit status once the wrapper has seen it end; nothing if
  // it has not ended within the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // What the program wrote on standard error.
  std::string Stderr() const { return ReadFile("stderr"); }
  // stty -a as the wrapper found it before and after the program.
  std::string SttyBefore() const { return ReadFile("stty.before"); }
  std::string SttyAfter() const { return ReadFile("stty.after"); }
  // A file of the scratch directory, empty if it does not exist.
  std::string ReadFile(const std::string& name) const;
  const std::string& Directory() const { return directory_; }

  // The line the wrapper prints after the program has ended.
  static constexpr const char* kEndedLine = "sweatly has ended";

 private:
  std::string Tmux(const std::vector<std::string>& arguments) const;
  std::string ProgramLine(const std::string& stdin_from, const std::string& stdout_to) const;
  std::string RecordEndLine() const;
  void WriteWrapper(const std::string& stdin_from, const std::string& stdout_to) const;
  void StartWindow(const std::vector<std::string>& command);
  std::string Capture(bool with_escapes) const;
  void StartCleaner();

  SessionOptions options_;
  bool in_shell_ = false;
  std::string socket_;
  std::string directory_;
  bool started_ = false;
  int cleaner_ = -1;       // process that cleans up should this one be killed
  int cleaner_pipe_ = -1;  // its lifeline: closes when this process ends
};

// The styled cells of a capture-pane -e output (exposed for its own tests).
std::vector<std::vector<StyledCell>> ParseStyledCapture(const std::string& capture);

}  // namespace sweatly::tmux
