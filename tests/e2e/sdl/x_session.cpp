// Drives the real sweatly-window on a virtual X display of its own.
#include "tests/e2e/sdl/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace sweatly::xtest {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPoll{40};
constexpr std::chrono::milliseconds kExitPoll{2};  // fine enough to time an exit

// Starts a program with the given environment added; its standard output
// and error go to the files given (empty: /dev/null).
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const std::string& output, const std::string& errors, int keep_fd = -1,
            const std::string& directory = "") {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid > 0) return pid;
  // Ended with the test, however the test ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A shell's background job ignores the keyboard's signals, and what is
  // ignored stays so through exec: the program gets them as from a terminal,
  // however the tests were started.
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
  const int out =
      open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err =
      open(errors.empty() ? "/dev/null" : errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keep_fd) close(fd);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// A request that fails (a window not wholly on the screen cannot be read)
// makes its call fail instead of ending the test.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The display numbers to try from SWEATLY_TEST_X_DISPLAYS ("651-659"); none:
// Xvfb picks a free one.
std::vector<std::string> DisplaysToTry() {
  const char* range = std::getenv("SWEATLY_TEST_X_DISPLAYS");
  int first = 0, last = -1;
  if (!range || std::sscanf(range, "%d-%d", &first, &last) != 2) return {""};
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(":" + std::to_string(n));
  return numbers;
}

}  // namespace

XSession::XSession(int width, int height, bool window_manager) {
  char pattern[] = "/tmp/sweatly-window-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no scratch directory");
  scratch_ = pattern;
  audio_file_ = scratch_ + "/audio.raw";
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  for (const std::string& wanted : DisplaysToTry()) {
    // Xvfb writes the display number it took to the pipe once it is ready.
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> command{"Xvfb"};
    if (!wanted.empty()) command.push_back(wanted);
    // Only the socket file in /tmp: the abstract socket that Xvfb also opens
    // by default is one name for the whole machine, so a server started in a
    // chroot (a fresh machine's root) would take the clients of another
    // root's server of the same number, or lose its own to it.
    const std::vector<std::string> words{"-displayfd", std::to_string(pipe_fds[1]),
                                         "-screen",    "0",
                                         screen,       "-nolisten",
                                         "tcp",        "-nolisten",
                                         "local",      "-noreset"};
    command.insert(command.end(), words.begin(), words.end());
    xvfb_ = Spawn(command, {}, "", scratch_ + "/xvfb.log", pipe_fds[1]);
    close(pipe_fds[1]);
    std::string number;
    char c;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    if (!number.empty()) {
      display_ = ":" + number;
      break;
    }
    Stop(xvfb_);  // that number is taken: the next
  }
  if (display_.empty())
    throw std::runtime_error("Xvfb did not start: " + ReadFile(scratch_ + "/xvfb.log"));
  connection_ = XOpenDisplay(display_.c_str());
  if (!connection_) throw std::runtime_error("cannot connect to Xvfb at " + display_);
  XSetErrorHandler(IgnoreXError);
  // A key held down repeats, and on a loaded machine a key typed by xdotool
  // can stay down long enough: no key of a test repeats.
  XAutoRepeatOff(static_cast<Display*>(connection_));
  XFlush(static_cast<Display*>(connection_));
  if (window_manager) StartWindowManager();
}

void XSession::StartWindowManager() {
  // openbox names its own window on the root window early in its start,
  // before it is ready to manage windows: a window mapped in between is never
  // managed, and so never shown. It runs its start-up command once it is
  // ready.
  const std::string ready = scratch_ + "/openbox.ready";
  manager_ = Spawn({"openbox", "--startup", "touch " + ready}, {"DISPLAY=" + display_}, "",
                   scratch_ + "/openbox.log");
  const auto until = Clock::now() + kDefaultTimeout;
  while (Clock::now() < until) {
    if (std::filesystem::exists(ready)) return;
    std::this_thread::sleep_for(kPoll);
  }
  throw std::runtime_error("openbox did not start: " + ReadFile(scratch_ + "/openbox.log"));
}

XSession::~XSession() {
  Stop(program_);
  Stop(manager_);
  if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
  Stop(xvfb_);
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

void XSession::StartProgram(const std::vector<std::string>& arguments,
                            const std::string& audio_driver,
                            const std::vector<std::string>& extra_environment) {
  std::vector<std::string> command{SWEATLY_WINDOW_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = {
      "DISPLAY=" + display_, "SDL_AUDIODRIVER=" + audio_driver, "SDL_DISKAUDIOFILE=" + audio_file_,
      // For the sanitized build: what SDL's libraries keep is not the program's.
      std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + SWEATLY_LSAN_SUPPRESSIONS};
  // putenv unsets a name given without a value.
  environment.insert(environment.end(), extra_environment.begin(), extra_environment.end());
  program_ = Spawn(command, environment, "", scratch_ + "/errors.txt", -1, scratch_);
}

std::string XSession::RunXdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string output = scratch_ + "/xdotool.out";
  const pid_t pid = Spawn(command, {"DISPLAY=" + display_}, output, "");
  int status = 0;
  waitpid(pid, &status, 0);
  return ReadFile(output);
}

bool XSession::WaitForWindow(std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  while (Clock::now() < until) {
    std::istringstream found(RunXdotool({"search", "--onlyvisible", "--name", "^Sweatly$"}));
    if (found >> window_) {
      RunXdotool({"windowfocus", "--sync", window_});
      return true;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

void XSession::Type(const std::string& text) {
  RunXdotool({"type", "--delay", "40", text});
}

void XSession::Keys(const std::vector<std::string>& names, int repeat) {
  std::vector<std::string> arguments{"key", "--delay", "40", "--repeat", std::to_string(repeat)};
  arguments.insert(arguments.end(), names.begin(), names.end());
  RunXdotool(arguments);
}

std::optional<Screenshot> XSession::Capture() {
  if (window_.empty()) return std::nullopt;
  auto* display = static_cast<Display*>(connection_);
  const Window window = std::stoul(window_);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  Screenshot shot{attributes.width, attributes.height, {}};
  shot.pixels.reserve(size_t(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      shot.pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return shot;
}

bool XSession::WaitForPicture(const std::function<bool(const Screenshot&)>& matches,
                              Screenshot& last, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  do {
    if (std::optional<Screenshot> shot = Capture()) {
      last = std::move(*shot);
      if (matches(last)) return true;
    }
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < until);
  return false;
}

void XSession::Resize(int width, int height) {
  // At the top left, so that the whole window stays on the display's screen.
  RunXdotool({"windowmove", "--sync", window_, "0", "0"});
  RunXdotool({"windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
}

void XSession::CloseWindow() {
  auto* display = static_cast<Display*>(connection_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window_);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
}

void XSession::DestroyWindow() {
  XDestroyWindow(static_cast<Display*>(connection_), std::stoul(window_));
  XFlush(static_cast<Display*>(connection_));
}

void XSession::HideWindow() {
  XUnmapWindow(static_cast<Display*>(connection_), std::stoul(window_));
  XFlush(static_cast<Display*>(connection_));
}

void XSession::ShowWindow() {
  XMapWindow(static_cast<Display*>(connection_), std::stoul(window_));
  XFlush(static_cast<Display*>(connection_));
}

void XSession::MinimiseWindow() {
  RunXdotool({"windowminimize", "--sync", window_});
}

void XSession::RestoreWindow() {
  RunXdotool({"windowactivate", "--sync", window_});
}

std::vector<unsigned long> XSession::Icon() {
  auto* display = static_cast<Display*>(connection_);
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, std::stoul(window_), icon, 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

void XSession::KillConnection() {
  XKillClient(static_cast<Display*>(connection_), std::stoul(window_));
  XFlush(static_cast<Display*>(connection_));
}

bool XSession::SetLayout(const std::string& layout) {
  const pid_t pid = Spawn({"setxkbmap", "-display", display_, layout}, {}, "", "");
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string XSession::WindowTitle() {
  std::string title = RunXdotool({"getwindowname", window_});
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

std::string XSession::Clipboard() {
  const std::string output = scratch_ + "/clipboard.txt";
  const pid_t pid =
      Spawn({"xclip", "-display", display_, "-selection", "clipboard", "-o"}, {}, output, "");
  int status = 0;
  waitpid(pid, &status, 0);
  return ReadFile(output);
}

void XSession::Signal(int signal) {
  kill(program_, signal);
}

bool XSession::RunsFor(std::chrono::milliseconds time) {
  std::this_thread::sleep_for(time);
  int status = 0;
  if (waitpid(program_, &status, WNOHANG) == 0) return true;
  program_ = -1;  // ended: nothing left to stop
  return false;
}

int XSession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  while (Clock::now() < until) {
    int status = 0;
    if (waitpid(program_, &status, WNOHANG) == program_) {
      program_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(kExitPoll);
  }
  Stop(program_);
  return -1;
}

int64_t XSession::WakeUps() const {
  int64_t switches = 0;
  std::error_code ignored;
  const std::string tasks = "/proc/" + std::to_string(program_) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
    std::istringstream status(ReadFile(task.path().string() + "/status"));
    for (std::string line; std::getline(status, line);)
      // Each sleep that ends is one voluntary switch; being preempted on a
      // busy machine (the nonvoluntary ones) is no wake-up of the program's.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
        switches += std::stoll(line.substr(line.find(':') + 1));
  }
  return switches;
}

std::chrono::milliseconds XSession::ProcessorTime() const {
  std::istringstream stat(ReadFile("/proc/" + std::to_string(program_) + "/stat"));
  std::string field;
  // The command (field 2) has no blanks here; fields 14 and 15 are user and system time.
  for (int i = 1; i <= 13; ++i) stat >> field;
  long user = 0, system = 0;
  stat >> user >> system;
  return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

std::string XSession::ProgramErrors() const {
  return ReadFile(scratch_ + "/errors.txt");
}

}  // namespace sweatly::xtest
