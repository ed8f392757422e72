// The real sweatly-window on a virtual display, driven through a whole
// calculation: at each step the window shows exactly the pixel renderer's
// picture of the screen the program has then (computed by running the same
// keys on the test host), the bell of a move past the end of the list is
// recorded by the audio driver at its pitch and length, and the idle program
// sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "calculator/calculation_loop.h"
#include "console/run_program.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/picture_layout.h"
#include "host/pixels/pixel_renderer.h"
#include "host/window/audio_out.h"
#include "tests/test_console.h"
#include "tests/window/e2e/x_session.h"

namespace sweatly::xtest {
namespace {

// The window's start on a 1600x1000 desktop: twice the picture's size.
constexpr PictureLayout kStartingLayout{.scale = 2, .left = 0, .top = 0};
const Tone kBeep = kBeepTone;
constexpr std::chrono::milliseconds kPastThePause{12000};
constexpr std::chrono::milliseconds kIdleTime{5000};
#ifdef SWEATLY_SANITIZED
constexpr int kIdleShare = 3;  // per cent of a core
#else
constexpr int kIdleShare = 1;
#endif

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

// Pixels of the screenshot that are not the picture scaled up and placed
// as layout says, or not black around it.
int DifferingPixels(const Screenshot& shot, const Picture& picture, PictureLayout layout) {
  int differing = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const int px = (x - layout.left) / layout.scale, py = (y - layout.top) / layout.scale;
      const bool inside =
          x >= layout.left && y >= layout.top && px < Picture::kWidth && py < Picture::kHeight;
      differing += shot.At(x, y) != (inside ? picture.At(px, py) : 0);
    }
  }
  return differing;
}

// The screenshot shows the screen at one of the blink phases (the cursor
// may be in either half of its blink when it is taken).
bool ShowsScreen(const Screenshot& shot, const ScreenState& screen,
                 PictureLayout layout = kStartingLayout) {
  for (bool text_on : {true, false})
    for (bool cursor_on : {true, false})
      if (DifferingPixels(shot, RenderScreen(screen, BuiltInFont(), {text_on, cursor_on}),
                          layout) == 0)
        return true;
  return false;
}

int DifferingPixels(const Screenshot& shot, const ScreenState& screen,
                    PictureLayout layout = kStartingLayout) {
  return DifferingPixels(shot, RenderScreen(screen, BuiltInFont(), {true, true}), layout);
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
      // Idle in a field, the cursor blinking: the program sleeps between
      // blinks, under 1% of a core over 5 s (the sanitized build, several
      // times slower, under 3%).
      const auto before = x.ProcessorTime();
      std::this_thread::sleep_for(kIdleTime);
      EXPECT_LT(x.ProcessorTime() - before, kIdleTime * kIdleShare / 100) << "busy while idle";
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

TEST(WindowPass, AResizedWindowKeepsTheLargestWholeScaleCentredOnBlack) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field =
      ExpectedScreen({{"the weight field", [](TestHost&) {}, [](XSession&) {}}}, 0, false);
  struct Case {
    int width, height;
    PictureLayout layout;
  };
  const Case kCases[] = {{1000, 600, {1, 140, 100}}, {1600, 1000, {2, 80, 100}}};
  Screenshot shot;
  for (const Case& c : kCases) {
    x.Resize(c.width, c.height);
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) {
          return s.width == c.width && s.height == c.height &&
                 ShowsScreen(s, weight_field, c.layout);
        },
        shot))
        << c.width << "x" << c.height << ": " << shot.width << "x" << shot.height << ", "
        << DifferingPixels(shot, weight_field, c.layout) << " pixels differ";
  }
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

TEST(WindowPass, ClosingTheWindowEndsTheProgramNormally) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  x.Type("15");
  x.CloseWindow();
  EXPECT_EQ(x.WaitForExit(std::chrono::milliseconds(3000)), 0) << x.ProgramErrors();
}

TEST(WindowPass, AnErrorStopsReportStaysInTheWindowUntilAKey) {
  // 4E4 pounds, 30 minutes, the first activity: a total too large.
  TestConsole t;
  t.host.TypeText("4E4\r30\r\r");
  const ProgramResult expected = RunProgram(t.console, RunCalculator);
  ASSERT_EQ(expected.exit_status, 1);
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  x.Type("4E4");
  x.Keys({"Return"});
  x.Type("30");
  x.Keys({"Return", "Return"});
  Screenshot shot;
  EXPECT_TRUE(x.WaitForPicture(
      [&](const Screenshot& s) { return ShowsScreen(s, t.host.last_presented()); }, shot))
      << DifferingPixels(shot, t.host.last_presented()) << " pixels differ";
  EXPECT_TRUE(x.RunsFor(std::chrono::milliseconds(500))) << "ended before a key";
  x.Keys({"space"});
  EXPECT_EQ(x.WaitForExit(), 1);
  EXPECT_NE(x.ProgramErrors().find(expected.report), std::string::npos) << x.ProgramErrors();
}

TEST(WindowPass, EndingSignalsEndTheProgramAsOnTheTerminal) {
  for (int signal : {SIGTERM, SIGINT}) {
    XSession x;
    x.StartProgram();
    ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
    x.Signal(signal);
    EXPECT_EQ(x.WaitForExit(std::chrono::milliseconds(3000)), 128 + signal);
  }
}

}  // namespace
}  // namespace sweatly::xtest
