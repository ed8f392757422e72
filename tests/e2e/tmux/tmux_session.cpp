// Drives the real program in a real terminal emulator through tmux.
#include "tests/e2e/tmux/tmux_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#ifndef SWEATLY_BINARY
#error "SWEATLY_BINARY must name the program under test"
#endif

namespace sweatly::tmux {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr int kSettledPolls = 3;  // equal captures in a row that count as settled
constexpr const char* kSessionName = "sweatly";

// Runs a program (no shell) and returns what it wrote on standard output.
std::string RunProgram(const std::vector<std::string>& arguments) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    // The server must not take the tests' own tmux for its parent.
    unsetenv("TMUX");
    unsetenv("TMUX_PANE");
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(output[1]);
  std::string text;
  char buffer[4096];
  ssize_t count;
  while ((count = read(output[0], buffer, sizeof buffer)) != 0) {
    if (count > 0)
      text.append(buffer, static_cast<size_t>(count));
    else if (errno != EINTR)
      break;
  }
  close(output[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return text;
}

// Quotes a word for sh.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// What is left of file; empty if it did not open. A read that fails ends
// the text: the read of a process's file in /proc fails (ESRCH) once the
// process has been reaped since the open, and a stream buffer iterator
// would throw there.
std::string WholeFile(std::ifstream& file) {
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Reads an extended colour (38/48 followed by 5;n or 2;r;g;b) starting at
// parameters[i]; leaves i on its last parameter.
Color ExtendedColor(const std::vector<int>& parameters, size_t& i) {
  if (i + 2 < parameters.size() && parameters[i + 1] == 5) {
    i += 2;
    return {Color::Kind::kIndexed, parameters[i]};
  }
  if (i + 4 < parameters.size() && parameters[i + 1] == 2) {
    const int rgb = parameters[i + 2] << 16 | parameters[i + 3] << 8 | parameters[i + 4];
    i += 4;
    return {Color::Kind::kRgb, rgb};
  }
  return {};
}

void ApplySgr(const std::vector<int>& parameters, StyledCell& style) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    const int p = parameters[i];
    if (p == 0)
      style = StyledCell{};
    else if (p == 1)
      style.bold = true;
    else if (p == 5)
      style.blink = true;
    else if (p == 7)
      style.reverse = true;
    else if (p == 22)
      style.bold = false;
    else if (p == 25)
      style.blink = false;
    else if (p == 27)
      style.reverse = false;
    else if (p >= 30 && p <= 37)
      style.foreground = {Color::Kind::kIndexed, p - 30};
    else if (p == 38)
      style.foreground = ExtendedColor(parameters, i);
    else if (p == 39)
      style.foreground = {};
    else if (p >= 40 && p <= 47)
      style.background = {Color::Kind::kIndexed, p - 40};
    else if (p == 48)
      style.background = ExtendedColor(parameters, i);
    else if (p == 49)
      style.background = {};
    else if (p >= 90 && p <= 97)
      style.foreground = {Color::Kind::kIndexed, p - 90 + 8};
    else if (p >= 100 && p <= 107)
      style.background = {Color::Kind::kIndexed, p - 100 + 8};
  }
}

}  // namespace

std::vector<std::vector<StyledCell>> ParseStyledCapture(const std::string& capture) {
  std::vector<std::vector<StyledCell>> rows(1);
  StyledCell style;
  for (size_t i = 0; i < capture.size();) {
    const unsigned char byte = static_cast<unsigned char>(capture[i]);
    if (byte == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7e)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> parameters;
        std::string number;
        for (size_t k = i + 2; k <= end; ++k) {
          if (capture[k] == ';' || capture[k] == ':' || k == end) {
            parameters.push_back(number.empty() ? 0 : std::stoi(number));
            number.clear();
          } else {
            number += capture[k];
          }
        }
        ApplySgr(parameters, style);
      }
      i = end + 1;
    } else if (byte == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      StyledCell cell = style;
      // Reverse video of two explicit colours shows them swapped.
      if (cell.reverse && cell.foreground != Color{} && cell.background != Color{}) {
        std::swap(cell.foreground, cell.background);
        cell.reverse = false;
      }
      cell.glyph = capture.substr(i, Utf8Length(byte));
      rows.back().push_back(cell);
      i += cell.glyph.size();
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

TmuxSession::TmuxSession(SessionOptions options) : options_(std::move(options)) {
  char pattern[] = "/tmp/sweatly-tmux-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no scratch directory");
  directory_ = pattern;
  socket_ = directory_ + "/socket";
  StartCleaner();
}

TmuxSession::~TmuxSession() {
  if (started_) Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
  // The cleaner finds nothing left to do.
  close(cleaner_pipe_);
  while (waitpid(cleaner_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void TmuxSession::StartCleaner() {
  int lifeline[2];
  if (pipe(lifeline) != 0) throw std::runtime_error("pipe failed");
  for (int fd : lifeline) fcntl(fd, F_SETFD, FD_CLOEXEC);
  cleaner_ = fork();
  if (cleaner_ < 0) throw std::runtime_error("fork failed");
  if (cleaner_ == 0) {
    // Outlives a test process that is killed (a timeout, Ctrl-C): waits for
    // the lifeline to close, then kills the server and removes the directory.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != lifeline[0]) close(fd);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    char byte;
    while (read(lifeline[0], &byte, 1) != 0 && errno == EINTR) {
    }
    execlp("sh", "sh", "-c", "tmux -S \"$0/socket\" kill-server; rm -rf \"$0\"", directory_.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(lifeline[0]);
  cleaner_pipe_ = lifeline[1];
}

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-S", socket_, "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(command);
}

// The window runs the command's words itself, never through the login shell
// ($SHELL, tmux's default): a shell of the user's choice would change how the
// pane takes Ctrl-C and job control.
void TmuxSession::StartWindow(const std::vector<std::string>& command) {
  std::vector<std::string> arguments = {"new-session", "-d",
                                        "-s",          kSessionName,
                                        "-x",          std::to_string(options_.columns),
                                        "-y",          std::to_string(options_.rows)};
  arguments.insert(arguments.end(), command.begin(), command.end());
  Tmux(arguments);
  started_ = true;
  // Keep the window at its own size whatever clients there are (none).
  Tmux({"set-option", "-t", kSessionName, "-w", "window-size", "manual"});
}

// The program, started so that it stays the same process (sh records its
// process id and becomes the program), with only the options' environment.
std::string TmuxSession::ProgramLine(const std::string& stdin_from,
                                     const std::string& stdout_to) const {
  std::string line = "env -i";
  if (options_.term) line += " TERM=" + Quoted(*options_.term);
  for (const std::string& entry : options_.environment) line += " " + Quoted(entry);
  line += " sh -c 'echo $$ >" + Quoted(directory_ + "/pid") + "; exec \"$0\"' " +
          Quoted(SWEATLY_BINARY) + " 2>" + Quoted(directory_ + "/stderr");
  if (!stdin_from.empty()) line += " <" + Quoted(stdin_from);
  if (!stdout_to.empty()) line += " >" + Quoted(stdout_to);
  return line;
}

// Records $? (the program's exit status) and the modes after it; the status
// file appears last, whole.
std::string TmuxSession::RecordEndLine() const {
  const std::string status = Quoted(directory_ + "/status");
  return "echo $? >" + status + ".new; stty -a >" + Quoted(directory_ + "/stty.after") + "; mv " +
         status + ".new " + status + "; echo " + Quoted(kEndedLine);
}

void TmuxSession::WriteWrapper(const std::string& stdin_from, const std::string& stdout_to) const {
  std::ofstream script(directory_ + "/run.sh");
  script << "# Runs the program and records what it leaves behind.\n"
         << "cd " << Quoted(directory_)
         << " || exit 1\n"
         // Ctrl-C goes to the whole foreground group: the wrapper lives on to
         // record the status (a trap, unlike ignoring, is not inherited).
         << "trap : INT\n"
         // Crash signals are tested: no core files.
         << "ulimit -c 0\n"
         << "stty -a >stty.before\n"
         << ProgramLine(stdin_from, stdout_to) << "\n"
         << RecordEndLine()
         << "\n"
         // The window stays open with what the program left on it.
         << "exec sleep 100000\n";
}

void TmuxSession::StartSweatly(const std::string& stdin_from, const std::string& stdout_to) {
  WriteWrapper(stdin_from, stdout_to);
  StartWindow({"/bin/sh", directory_ + "/run.sh"});
}

void TmuxSession::StartShell() {
  in_shell_ = true;
  StartWindow({"env", "PS1=$ ", "bash", "--norc", "--noprofile", "-i"});
  WaitForText("$ ");
  TypeLine("ulimit -c 0; stty -a >" + Quoted(directory_ + "/stty.before"));
  WaitFor([&] { return !SttyBefore().empty(); });
}

std::string TmuxSession::SweatlyCommand() const {
  return ProgramLine("", "");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments = {"send-keys", "-t", kSessionName};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) const {
  // "--": a text that starts with "-" is typed, not taken as a flag.
  Tmux({"send-keys", "-t", kSessionName, "-l", "--", text});
}

void TmuxSession::TypeLine(const std::string& line) const {
  SendText(line);
  SendKeys({"Enter"});
}

std::string TmuxSession::Capture(bool with_escapes) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-N", "-t", kSessionName};
  if (with_escapes) arguments.push_back("-e");
  return Tmux(arguments);
}

std::vector<std::string> TmuxSession::Lines() const {
  return SplitLines(Capture(false));
}

std::string TmuxSession::Screen() const {
  return Capture(false);
}

std::vector<std::vector<StyledCell>> TmuxSession::StyledCells() const {
  return ParseStyledCapture(Capture(true));
}

std::string TmuxSession::Format(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", kSessionName, format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitFor(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout) const {
  const auto give_up = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Screen().find(text) != std::string::npos; }, timeout);
}

std::string TmuxSession::SettledScreen(std::chrono::milliseconds timeout) const {
  std::string last = Screen();
  int same = 0;
  WaitFor(
      [&] {
        std::string now = Screen();
        same = now == last ? same + 1 : 0;
        last = std::move(now);
        return same >= kSettledPolls;
      },
      timeout);
  return last;
}

bool TmuxSession::Resize(int columns, int rows) const {
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
  const std::string tty = Format("#{pane_tty}");
  return WaitFor([&] {
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY);
    if (fd < 0) return false;
    winsize size{};
    const bool done =
        ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col == columns && size.ws_row == rows;
    close(fd);
    return done;
  });
}

std::optional<int> TmuxSession::ProgramPid() const {
  const std::string pid = ReadFile("pid");
  if (pid.empty()) return std::nullopt;
  return std::stoi(pid);
}

bool TmuxSession::SignalProgram(int signal) const {
  const std::optional<int> pid = ProgramPid();
  return pid && kill(static_cast<pid_t>(*pid), signal) == 0;
}

bool TmuxSession::ProgramRunning() const {
  const std::optional<int> pid = ProgramPid();
  if (!pid) return false;
  // Linux only: the process's state in /proc.
  std::ifstream stat("/proc/" + std::to_string(*pid) + "/stat");
  const std::string text = WholeFile(stat);
  const size_t name_end = text.rfind(')');
  // Fields after the command name: the state comes first; Z is ended.
  return name_end != std::string::npos && name_end + 2 < text.size() && text[name_end + 2] != 'Z';
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  if (in_shell_ && ReadFile("status").empty()) {
    // The shell shows its prompt again once the job is over; only then may
    // the recording line be typed, or the program would read it as keys.
    if (!WaitFor([&] { return ProgramPid() && !ProgramRunning(); }, timeout)) return std::nullopt;
    TypeLine(RecordEndLine());
  }
  if (!WaitFor([&] { return !ReadFile("status").empty(); }, timeout)) return std::nullopt;
  return std::stoi(ReadFile("status"));
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  std::ifstream file(directory_ + "/" + name);
  return WholeFile(file);
}

}  // namespace sweatly::tmux
