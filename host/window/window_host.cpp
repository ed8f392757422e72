// The machine underneath the console in a window.
#include "host/window/window_host.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "host/common/wait_time.h"
#include "host/pixels/pixel_renderer.h"
#include "host/window/key_map.h"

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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // With no desktop SDL falls back to drivers that show nothing: a program
  // nobody can see or reach would run on for ever. They serve only when
  // asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_Quit();
    throw std::runtime_error("cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY)");
  }
}

SdlVideo::~SdlVideo() {
  SDL_Quit();
}

WindowHost::WindowHost(const Cp437Font& font) : font_(font), core_(*this) {
  phase_ = BlinkPhaseAt(SteadyClock::now() - core_.Start());
  SDL_StartTextInput();
  ShowAll();
}

void WindowHost::Present(const ScreenState& screen) {
  // Only the cells that look different are drawn again: the program presents
  // its screen before every wait, mostly unchanged.
  std::vector<std::pair<int, int>> changed;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    for (int column = 1; column <= ScreenState::kColumns; ++column) {
      if (screen.At(row, column) != screen_.At(row, column) ||
          CursorStandsAt(screen, row, column) != CursorStandsAt(screen_, row, column))
        changed.emplace_back(row, column);
    }
  }
  screen_ = screen;
  if (changed.size() > kMostCellsDrawnAlone) return ShowAll();
  for (const auto& [row, column] : changed)
    RenderCell(screen_, font_, phase_, row, column, picture_);
  view_.ShowCells(picture_, changed);
}

void WindowHost::HoldUntilDismissed() {
  core_.Keys().Clear();  // only a key pressed from now on dismisses it
  while (TakeKey().empty()) AwaitKey();
}

std::string WindowHost::TakeKey() {
  if (core_.Keys().Empty()) Pump(SteadyClock::now());
  return core_.Keys().Take();
}

void WindowHost::AwaitKey() {
  core_.AwaitKey();
}

uint64_t WindowHost::Ticks() {
  return core_.Ticks();
}

void WindowHost::SleepUntilTick(uint64_t target) {
  core_.SleepUntilTick(target);
}

void WindowHost::Sound(const Tone& tone) {
  core_.Sound(tone);
  // The device plays the tones back to back: each is queued as it is.
  audio_.Play(tone);
}

void WindowHost::Drain() {
  core_.Drain();
  // The device's queue and buffer play out too, so the last tone is heard whole.
  const Time played_out = SteadyClock::now() + audio_.Left();
  while (SteadyClock::now() < played_out) Pump(played_out);
}

void WindowHost::Pump(std::optional<SteadyTime> deadline) {
  HandleEvents();
  core_.ServiceTones();
  Earliest(deadline, core_.NextToneEvent());
  Earliest(deadline, NextBlink());
  SDL_Event event;
  const int timeout = WaitTimeout(deadline, SteadyClock::now());
  if (timeout != 0 && (timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout)))
    Handle(event);
  HandleEvents();
  core_.ServiceTones();
  Blink();
}

void WindowHost::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      audio_.Stop();
      throw WindowClosed{};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        ShowAll();
      break;
    case SDL_KEYDOWN: {
      const KeyPress press{event.key.keysym.sym, event.key.keysym.mod};
      hide_text_ = PressHidesItsText(press);
      if (IsFullScreenToggle(press)) {
        view_.ToggleFullScreen();
      } else if (std::optional<std::string> key = KeyTextOfPress(press)) {
        std::vector<std::string> burst{std::move(*key)};
        core_.KeepBurst(burst);  // beyond the bound: a bell
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (hide_text_) break;
      if (std::vector<std::string> burst = KeyTextsOfText(event.text.text); !burst.empty())
        core_.KeepBurst(burst);  // beyond the bound: one bell, the rest dropped
      break;
    default:
      break;
  }
}

std::optional<WindowHost::Time> WindowHost::NextBlink() const {
  const auto change = NextBlinkChange(SteadyClock::now() - core_.Start(), screen_.cursor_visible,
                                      HasBlinkingCells(screen_));
  if (!change) return std::nullopt;
  return core_.Start() + std::chrono::duration_cast<SteadyClock::duration>(*change);
}

void WindowHost::Blink() {
  const BlinkPhase now = BlinkPhaseAt(SteadyClock::now() - core_.Start());
  if (now == phase_) return;
  const bool text_changed = now.text_on != phase_.text_on;
  phase_ = now;
  // Only the cells whose look changed are drawn again.
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    for (int column = 1; column <= ScreenState::kColumns; ++column) {
      const bool blinks = text_changed && Blinks(screen_.At(row, column));
      if (!blinks && !CursorStandsAt(screen_, row, column)) continue;
      RenderCell(screen_, font_, phase_, row, column, picture_);
      cells.emplace_back(row, column);
    }
  }
  view_.ShowCells(picture_, cells);
}

void WindowHost::ShowAll() {
  phase_ = BlinkPhaseAt(SteadyClock::now() - core_.Start());
  RenderScreen(screen_, font_, phase_, picture_);
  view_.ShowAll(picture_);
}

}  // namespace sweatly
