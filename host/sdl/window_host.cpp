// The machine underneath the console in a window.
#include "host/sdl/window_host.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/common/wait_time.h"
#include "host/pixels/pixel_renderer.h"
#include "host/sdl/desktop_words.h"
#include "host/sdl/key_map.h"
#include "host/sdl/picture_switch.h"
#include "host/sdl/screen_text.h"
#include "host/sdl/screenshot.h"

namespace sweatly {
namespace {

using SteadyClock = std::chrono::steady_clock;

// More changed cells than this are shown with the whole picture at once.
constexpr size_t kMostCellsDrawnAlone = 160;

// Milliseconds for SDL's event wait until due, rounded up so that the wait
// never ends before it; -1 (no limit) when nothing is due.
int WaitTimeout(std::optional<SteadyTime> due, SteadyTime now) {
  const std::optional<std::chrono::nanoseconds> left = TimeLeft(due, now);
  if (!left) return -1;
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(*left).count();
  return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

// SDL was built with the named video driver.
bool HasVideoDriver(std::string_view name) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (name == SDL_GetVideoDriver(i)) return true;
  return false;
}

// The display the environment names, for the no-display line. On X11 and
// Wayland desktops a program with no display named ends here; a Wayland
// display that cannot be reached is not tried, and with an X display to use
// instead SDL is kept to X11, where a probe of Wayland would only print its
// own complaint.
std::optional<std::string> DisplayToTry(bool driver_named) {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  std::optional<std::string> display = NamedDisplay(kThisDesktop, wayland, x);
  if (driver_named || !HasVideoDriver("x11")) return display;
  if (!display) throw std::runtime_error(NoDisplayMessage(kThisDesktop, display));
  if (display->starts_with("WAYLAND_DISPLAY=") &&
      !WaylandReachable(wayland, std::getenv("XDG_RUNTIME_DIR"))) {
    const std::optional<std::string> x_display = NamedDisplay(kThisDesktop, nullptr, x);
    if (!x_display) throw std::runtime_error(NoDisplayMessage(kThisDesktop, display));
    display = x_display;
  }
  if (display->starts_with("DISPLAY=")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return display;
}

}  // namespace

SdlVideo::SdlVideo() {
  // An idle calculator lets the desktop's screen saver start.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window surface is the display's own memory, not a texture of a 3D
  // renderer: its pixels are shown as written and a blink costs next to
  // nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SIGINT and SIGTERM end the program by their default action, as they end
  // the terminal program, not as a close of the window that reads as a
  // normal end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Where the system scales windows for a high-DPI display, the window is
  // drawn in the display's own pixels, sharp, not scaled up by the system.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // A driver asked for by name (SDL_VIDEODRIVER) is SDL's to try as it will.
  const bool driver_named = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  const std::optional<std::string> display = DisplayToTry(driver_named);
  // The program's main is its own on every system (SDL_MAIN_HANDLED, set
  // for everything built with this host): SDL is told that it has run.
  SDL_SetMainReady();
  IgnoreErrorsOfGoneWindows();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (driver_named || kThisDesktop == Desktop::kSystemOwn)
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    throw std::runtime_error(NoDisplayMessage(kThisDesktop, display));
  }
  // With no desktop SDL falls back to drivers that show nothing: a program
  // nobody can see or reach would run on for ever. They serve only when
  // asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !driver_named) {
    SDL_Quit();
    throw std::runtime_error(NoDisplayMessage(kThisDesktop, display));
  }
}

SdlVideo::~SdlVideo() {
  // The video and events only: SDL's audio ends with the audio output, which
  // leaves it up while a device is still closing on a thread of its own.
  if (!abandoned_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowHost::WindowHost(const Cp437Font& font, const WindowOptions& options)
    : view_(options.shape),
      watch_(view_.Sdl()),
      title_(view_.Sdl()),
      pixels_(font, Start(), SteadyClock::now()) {
  audio_.emplace(options.volume);
  if (options.full_screen) view_.ToggleFullScreen(watch_.ManagerRuns());
  SDL_StartTextInput();
  view_.ShowAll(pixels_.picture());
}

void WindowHost::Present(const ScreenState& screen) {
  const PixelScreen::Changes changes = pixels_.Present(screen);
  if (changes.cells.size() > kMostCellsDrawnAlone) return view_.ShowAll(pixels_.picture());
  view_.ShowCells(pixels_.picture(), changes.cells);
}

void WindowHost::HoldUntilDismissed() {
  Keys().Clear();  // only a key pressed from now on dismisses it
  while (TakeKey().IsNone()) AwaitKey();
}

Key WindowHost::TakeKey() {
  if (Keys().Empty()) Pump(SteadyClock::now());
  return Keys().Take();
}

void WindowHost::Drain() {
  HostBase::Drain();
  // The device's queue and buffer play out too, so the last tone is heard whole.
  const Time played_out = SteadyClock::now() + audio_->Left();
  while (SteadyClock::now() < played_out) Pump(played_out);
}

void WindowHost::Pump(std::optional<SteadyTime> deadline) {
  const size_t waiting = Keys().Size();
  HandleEvents();
  ServiceTones();
  // A key that came just now ends the wait: waiting on would hold it until
  // some other event. Keys that waited before do not (a delay sleeps on).
  if (Keys().Size() > waiting) deadline = SteadyClock::now();
  Earliest(deadline, NextToneEvent());
  // A window out of sight does not wake for the blink; it is drawn afresh
  // when it is shown again.
  if (view_.Shown()) Earliest(deadline, pixels_.NextBlink(SteadyClock::now()));
  Earliest(deadline, title_.Due());
  // The audio device closes once it has played out.
  if (const auto rest = audio_->Rest()) Earliest(deadline, SteadyClock::now() + *rest);
  SDL_Event event;
  const int timeout = WaitTimeout(deadline, SteadyClock::now());
  if (timeout != 0 && (timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout)))
    Handle(event);
  HandleEvents();
  ServiceTones();
  title_.Update(SteadyClock::now());
  view_.ShowCells(pixels_.picture(), pixels_.Blink(SteadyClock::now()));
}

void WindowHost::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // A chord's text, if it has one, came with it.
  Queue(key_reader_.Flush());
}

void WindowHost::Queue(const std::vector<Key>& keys) {
  for (const Key key : keys) Add(key);
  EndBurst();  // beyond the bound: a bell
}

void WindowHost::Carry(WindowCommand command) {
  switch (command) {
    case WindowCommand::kToggleFullScreen:
      view_.ToggleFullScreen(watch_.ManagerRuns());
      break;
    case WindowCommand::kSaveScreenshot:
      title_.Show(SaveScreenshot(pixels_.picture()), SteadyClock::now());
      break;
    case WindowCommand::kCopyText:
      SDL_SetClipboardText(ScreenText(pixels_.screen()).c_str());
      break;
    case WindowCommand::kNone:
      break;
  }
}

void WindowHost::Handle(const SDL_Event& event) {
  if (watch_.Ended(event)) {  // destroyed from outside: a close
    view_.Abandon();
    video_.Abandon();
    audio_->Stop();
    throw WindowClosed{};
  }
  switch (event.type) {
    case SDL_QUIT:
      audio_->Stop();
      throw WindowClosed{};
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandlePress({event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.scancode});
      break;
    case SDL_TEXTINPUT:
      Queue(key_reader_.Text(event.text.text));
      break;
    default:
      break;
  }
}

void WindowHost::HandlePress(const KeyPress& press) {
  if (SwitchesPicture(press)) {
    Queue(key_reader_.Swallow(press));
    return view_.SetShape(NextPixelShape(view_.Shape()), pixels_.picture());
  }
  const WindowCommand command = WindowCommandOf(press);
  if (command == WindowCommand::kNone) return Queue(key_reader_.Press(press));
  Queue(key_reader_.Swallow(press));
  Carry(command);
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      ShowAll();  // the blink's phase of now, which a window out of sight skipped
      break;
    default:
      break;
  }
}

void WindowHost::ShowAll() {
  pixels_.DrawAll(SteadyClock::now());
  view_.ShowAll(pixels_.picture());
}

}  // namespace sweatly
