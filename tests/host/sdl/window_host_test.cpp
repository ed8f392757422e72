// The window host in process, on SDL's offscreen video driver (asked for by
// name) and its dummy audio: key presses and typed text as key texts, the
// text an Alt press may type left out, type-ahead bounded, a key that comes as a wait begins ending
// it, closing as a thrown WindowClosed, and the window's pixels the renderer's picture.
#include "host/sdl/window_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "host/common/key_queue.h"
#include "host/pixels/pixel_renderer.h"

namespace sweatly {
namespace {

class WindowHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  WindowHost host{BuiltInFont()};

  // Presses and text go straight to the host's handler, in order.
  void PushPress(SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    host.Handle(event);
  }
  void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    host.Handle(event);
  }
  // Every key waiting, in order.
  std::vector<std::string> TakeAll() {
    std::vector<std::string> keys;
    for (std::string key = KeyText(host.TakeKey()); !key.empty(); key = KeyText(host.TakeKey()))
      keys.push_back(key);
    return keys;
  }
};

TEST_F(WindowHostTest, PressesAndTextBecomeKeysAndAltHidesItsText) {
  PushText("1");
  PushPress(SDLK_1, KMOD_NONE);  // a printable key's press makes no key of its own
  PushPress(SDLK_RETURN, KMOD_NONE);
  PushPress(SDLK_x, KMOD_LALT);
  PushText("x");  // what some systems type for Alt+X
  PushPress(SDLK_DOWN, KMOD_NONE);
  PushText("y");                      // a new press: its text counts again
  PushPress(SDLK_RETURN, KMOD_LALT);  // full screen, no key
  EXPECT_EQ(TakeAll(),
            (std::vector<std::string>{"1", "\r", ExtendedKey(45), ExtendedKey(80), "y"}));
}

TEST_F(WindowHostTest, KeysTypedAheadBeyondTheBoundAreDropped) {
  for (size_t i = 0; i < kTypeAheadKeys + 8; ++i) PushText("z");
  EXPECT_EQ(TakeAll().size(), kTypeAheadKeys);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsAnyWait) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(host.AwaitKey(), WindowClosed);
}

TEST_F(WindowHostTest, AKeyThatComesAsAWaitBeginsEndsItAndAKeyWaitingEndsNone) {
  ScreenState screen;  // nothing blinks: a wait has no end of its own
  screen.cursor_visible = false;
  host.Present(screen);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "5");
  SDL_PushEvent(&text);
  // A wait that overlooked the key would end only with this later event.
  constexpr std::chrono::seconds kLater{3};
  std::thread later([&] {
    std::this_thread::sleep_for(kLater);
    SDL_Event other{};
    other.type = SDL_USEREVENT;
    SDL_PushEvent(&other);
  });
  const auto start = std::chrono::steady_clock::now();
  host.AwaitKey();
  const auto waited = std::chrono::steady_clock::now() - start;
  later.join();
  EXPECT_LT(waited, kLater / 2);

  // A key that waits untaken ends no wait: a delay sleeps through, and does
  // not spin on it.
  timespec before{}, after{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
  host.SleepUntilTick(host.Ticks() + 18);  // about a second
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
  const double used_ms =
      (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
  EXPECT_LT(used_ms, 50) << "processor time in a delay of a second";
  EXPECT_EQ(KeyText(host.TakeKey()), "5");
}

TEST_F(WindowHostTest, TheWindowShowsThePresentedScreenPixelForPixel) {
  ScreenState screen;
  for (int column = 1; column <= 80; ++column)
    screen.At(3, column) = {uint8_t(0xB0 + column % 48), uint8_t(0x1E + column % 3)};
  screen.cursor_visible = true;
  screen.display_row = 3;
  screen.display_column = 10;
  host.Present(screen);
  SDL_Window* window = SDL_GetWindowFromID(host.WindowId());
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  const PictureScaler scaler(FitPicture(surface->w, surface->h, PixelShape::kMonitor));
  const PictureLayout& layout = scaler.layout();
  // The window's pixel at (x, y) of the picture's rectangle.
  const auto shown = [&](int x, int y) {
    Uint8 r, g, b;
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + (layout.top + y) * surface->pitch;
    Uint32 pixel;
    std::memcpy(&pixel, row + (layout.left + x) * surface->format->BytesPerPixel, sizeof pixel);
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  };
  bool matches_a_phase = false;
  for (const BlinkPhase phase : {BlinkPhase{true, true}, BlinkPhase{true, false}}) {
    const Picture picture = RenderScreen(screen, BuiltInFont(), phase);
    std::vector<uint32_t> expected(size_t(layout.width) * layout.height);
    scaler.Draw(picture, {0, 0, layout.width, layout.height}, expected.data(), layout.width);
    bool all = true;
    for (int y = 0; y < layout.height && all; ++y)
      for (int x = 0; x < layout.width && all; ++x)
        all = shown(x, y) == expected[size_t(y) * layout.width + x];
    matches_a_phase = matches_a_phase || all;
  }
  EXPECT_TRUE(matches_a_phase);
}

}  // namespace
}  // namespace sweatly
