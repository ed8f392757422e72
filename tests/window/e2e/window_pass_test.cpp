// The real sweatly-window on a virtual display, driven through a whole
// calculation: at each step the window shows exactly the pixel renderer's
// picture of the screen the program has then (computed by running the same
// keys on the test host), the bell of a move past the end of the list is
// recorded by the audio driver at its pitch and length, and the idle program
// sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "calculator/calculation_loop.h"
#include "console/run_program.h"
#include "host/window/audio_out.h"
#include "host/window/font/cp437_font.h"
#include "host/window/pixel_renderer.h"
#include "tests/test_console.h"
#include "tests/window/e2e/x_session.h"

namespace sweatly::xtest {
namespace {

constexpr int kScale = 2;  // the window's starting scale on a 1600x1000 desktop
const Tone kBeep{1193180.0 / 1492, 144 * 2048 / 1193180.0};
constexpr std::chrono::milliseconds kPastThePause{12000};

// One step of the pass: the keys as the test host takes them, and as
// xdotool types them.
struct Step {
  const char* name;
  std::function<void(TestHost&)> script;
  std::function<void(XSession&)> typed;
};

// The screen the program presents once the keys of steps 0..last have been
// taken: where it waits for the next key or, with in_pause, in the pause
// before the closing question.
ScreenState ExpectedScreen(const std::vector<Step>& steps, size_t last, bool in_pause) {
  TestConsole t;
  for (size_t i = 0; i <= last; ++i) steps[i].script(t.host);
  std::optional<ScreenState> paused;
  t.host.during_sleep = [&](TestHost& host) {
    if (!paused) paused = host.last_presented();
  };
  try {
    RunProgram(t.console, RunCalculator);
  } catch (const ScriptExhausted&) {
    // Waiting for the next key, as the real program is.
  }
  return in_pause ? *paused : t.host.last_presented();
}

// The screenshot is the picture scaled up, in the top left of the window.
bool Shows(const Screenshot& shot, const Picture& picture) {
  if (shot.width < Picture::kWidth * kScale || shot.height < Picture::kHeight * kScale)
    return false;
  for (int y = 0; y < Picture::kHeight * kScale; ++y)
    for (int x = 0; x < Picture::kWidth * kScale; ++x)
      if (shot.At(x, y) != picture.At(x / kScale, y / kScale)) return false;
  return true;
}

// The screenshot shows the screen at one of the blink phases (the cursor
// may be in either half of its blink when it is taken).
bool ShowsScreen(const Screenshot& shot, const ScreenState& screen) {
  for (bool text_on : {true, false})
    for (bool cursor_on : {true, false})
      if (Shows(shot, RenderScreen(screen, BuiltInFont(), {text_on, cursor_on}))) return true;
  return false;
}

int DifferingPixels(const Screenshot& shot, const ScreenState& screen) {
  const Picture picture = RenderScreen(screen, BuiltInFont(), {true, true});
  if (shot.width < Picture::kWidth * kScale || shot.height < Picture::kHeight * kScale) return -1;
  int differing = 0;
  for (int y = 0; y < Picture::kHeight * kScale; ++y)
    for (int x = 0; x < Picture::kWidth * kScale; ++x)
      differing += shot.At(x, y) != picture.At(x / kScale, y / kScale);
  return differing;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  return samples;
}

TEST(WindowPass, EveryStepShowsTheRenderersPictureAndTheBellSoundsAtItsPitch) {
  const std::vector<Step> steps = {
      {"the weight field", [](TestHost&) {}, [](XSession&) {}},
      {"150 typed, the minutes field", [](TestHost& h) { h.TypeText("150\r"); },
       [](XSession& x) {
         x.Type("150");
         x.Keys({"Return"});
       }},
      {"30 typed, the activity list", [](TestHost& h) { h.TypeText("30\r"); },
       [](XSession& x) {
         x.Type("30");
         x.Keys({"Return"});
       }},
      {"down past the end of the list",
       [](TestHost& h) {
         for (int i = 0; i < 20; ++i) h.PressKey(scan::kDown);
       },
       [](XSession& x) { x.Keys({"Down"}, 20); }},
      {"the last activity picked, the total", [](TestHost& h) { h.TypeText("\r"); },
       [](XSession& x) { x.Keys({"Return"}); }},
  };
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  Screenshot shot;
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].typed(x);
    const bool in_pause = i + 1 == steps.size();
    const ScreenState expected = ExpectedScreen(steps, i, in_pause);
    ASSERT_TRUE(
        x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, expected); }, shot))
        << steps[i].name << ": " << DifferingPixels(shot, expected) << " pixels differ";
    if (i == 1) {
      // Idle in a field, the cursor blinking: the program sleeps between blinks.
      const auto before = x.ProcessorTime();
      std::this_thread::sleep_for(std::chrono::seconds(5));
      EXPECT_LT(x.ProcessorTime() - before, std::chrono::milliseconds(50)) << "over 1% of a core";
    }
  }
  const ScreenState question = ExpectedScreen(steps, steps.size() - 1, false);
  EXPECT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, question); }, shot,
                               kPastThePause))
      << "the closing question: " << DifferingPixels(shot, question) << " pixels differ";
  x.Keys({"n"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();

  // The one bell of the pass: a square wave from its first non-silent
  // sample to its last, as long as the beep and at its pitch.
  const std::vector<int16_t> samples = ReadSamples(x.AudioFile());
  const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(first, samples.end()) << "no tone recorded";
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  const std::vector<int16_t> tone(first, last.base());
  const double rate = kPreferredSampleRate;
  EXPECT_NEAR(tone.size() / rate, kBeep.seconds, 2 / rate);
  EXPECT_EQ(std::count(tone.begin(), tone.end(), 0), 0) << "a gap inside the tone";
  int rising = 0;
  for (size_t i = 1; i < tone.size(); ++i) rising += tone[i - 1] < 0 && tone[i] > 0;
  EXPECT_NEAR(rising / (tone.size() / rate), kBeep.hertz, kBeep.hertz * 0.01);
}

TEST(WindowPass, ClosingTheWindowEndsTheProgramNormally) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  x.Type("15");
  x.CloseWindow();
  EXPECT_EQ(x.WaitForExit(std::chrono::milliseconds(3000)), 0) << x.ProgramErrors();
}

}  // namespace
}  // namespace sweatly::xtest
