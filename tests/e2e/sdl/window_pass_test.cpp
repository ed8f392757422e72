// The real sweatly-window on a virtual display, driven through a whole
// calculation: at each step the window shows exactly the pixel renderer's
// picture of the screen the program has then (computed by running the same
// keys on the test host), the bell of a move past the end of the list is
// recorded by the audio driver at its pitch and length, and the idle program
// sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "calculator/calculation_loop.h"
#include "console/run_program.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/picture_layout.h"
#include "host/pixels/pixel_renderer.h"
#include "host/sdl/audio_out.h"
#include "host/sdl/tone_synthesizer.h"
#include "tests/e2e/sdl/expected_picture.h"
#include "tests/e2e/sdl/x_session.h"
#include "tests/support/test_console.h"

namespace sweatly::xtest {
namespace {

const Tone kBeep = kBeepTone;
constexpr std::chrono::milliseconds kPastThePause{12000};
constexpr std::chrono::milliseconds kIdleTime{5000};
constexpr std::chrono::milliseconds kWakeUpTime{3000};
constexpr std::chrono::milliseconds kBellPlayedOut{500};
// The disk audio driver made to wait this long between its buffers: a
// device closed on the way to the end holds the end for about as long.
constexpr const char* kSlowAudio = "SDL_DISKAUDIODELAY=2000";
// An end that waits for no device comes well before, on a busy machine and
// with the sanitized build's leak check too.
constexpr std::chrono::milliseconds kExitTime{1000};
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
// taken.
ScreenState ExpectedScreen(const std::vector<Step>& steps, size_t last, bool in_pause) {
  return xtest::ExpectedScreen(
      [&](TestHost& host) {
        for (size_t i = 0; i <= last; ++i) steps[i].script(host);
      },
      in_pause);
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
    if (i == 2 || i == 3) {
      // At the list, where nothing blinks: no thread of the program wakes,
      // before the bell and once it has played out (the audio device is
      // closed again).
      if (i == 3) std::this_thread::sleep_for(kBellPlayedOut);
      const int64_t before = x.WakeUps();
      std::this_thread::sleep_for(kWakeUpTime);
      const int64_t wake_ups = x.WakeUps() - before;
      std::printf("wake-ups at the list%s: %.1f/s\n", i == 3 ? " after the bell" : "",
                  wake_ups / (kWakeUpTime.count() / 1000.0));
      EXPECT_LE(wake_ups, 2) << "wakes while idle at the list, step " << i;
    }
    if (i == 1) {
      // In a field the cursor changes about 9 times a second; only that
      // wakes, twice a change (the wait, and the display's answer).
      const int64_t wakes_before = x.WakeUps();
      // Idle in a field, the cursor blinking: the program sleeps between
      // blinks, under 1% of a core over 5 s (the sanitized build, several
      // times slower, under 3%).
      const auto before = x.ProcessorTime();
      std::this_thread::sleep_for(kIdleTime);
      EXPECT_LT(x.ProcessorTime() - before, kIdleTime * kIdleShare / 100) << "busy while idle";
      const double per_second = (x.WakeUps() - wakes_before) / (kIdleTime.count() / 1000.0);
      std::printf("wake-ups in a field: %.1f/s\n", per_second);
      EXPECT_LT(per_second, 20) << "wakes more than the blink";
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
  EXPECT_NEAR(tone.size() / rate, kBeep.seconds, 3 / rate);
  const auto gap = std::search_n(tone.begin(), tone.end(), 3, int16_t{0});
  EXPECT_EQ(gap, tone.end()) << "a gap inside the tone at sample " << gap - tone.begin();
  int rising = 0;
  for (size_t i = 1; i < tone.size(); ++i) rising += tone[i - 1] < 0 && tone[i] >= 0;
  EXPECT_NEAR(rising / (tone.size() / rate), kBeep.hertz, kBeep.hertz * 0.01);
}

TEST(WindowPass, AResizedWindowKeepsThePictureWholeAndCentredOnBlack) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = xtest::ExpectedScreen([](TestHost&) {});
  struct Case {
    int width, height;
  };
  const Case kCases[] = {{1000, 600}, {1600, 1000}, {600, 300}};
  Screenshot shot;
  for (const Case& c : kCases) {
    x.Resize(c.width, c.height);
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) {
          return s.width == c.width && s.height == c.height && ShowsScreen(s, weight_field);
        },
        shot))
        << c.width << "x" << c.height << ": " << shot.width << "x" << shot.height << ", "
        << DifferingPixels(shot, weight_field) << " pixels differ";
  }
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

// What is wrong with the end of a recording where a tone was cut short:
// nothing when the sound fades into silence, handed to the device before the
// process ended; a recording that stops mid-swing stopped with a click.
std::string FadeFault(const std::vector<int16_t>& samples) {
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  if (last == samples.rend()) return "no sound recorded";
  if (last == samples.rbegin()) return "a click at the end";
  const size_t end = size_t(samples.rend() - last);  // one past the last sound
  const size_t fifth_ramp = size_t(ToneSynthesizer::kRampSeconds * kPreferredSampleRate / 5);
  for (size_t i = end - std::min(end, fifth_ramp); i < end; ++i)
    if (std::abs(int(samples[i])) >= ToneSynthesizer::kAmplitude / 2) return "a click at the end";
  return "";
}

// Waits until the program has asked for its first tone: the disk driver
// makes its file when the device opens, which it does for the first tone.
bool WaitForTheAudioDevice(const XSession& x) {
  const auto until = std::chrono::steady_clock::now() + kDefaultTimeout;
  while (!std::filesystem::exists(x.AudioFile())) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct Ending {
  const char* name;
  void (XSession::*end)();
};

// Ends the program at the list, idle or 60 ms into a bell, and checks the
// status and standard error; returns how long the process took to be gone
// and what the audio driver recorded.
struct End {
  std::chrono::microseconds took;
  std::vector<int16_t> samples;
};
End EndAtTheList(const Ending& ending, bool during_bell, const std::string& name,
                 const std::vector<std::string>& environment = {}) {
  XSession x;
  x.StartProgram({}, "disk", environment);
  EXPECT_TRUE(x.WaitForWindow()) << name << ": " << x.ProgramErrors();
  x.Type("150");
  x.Keys({"Return"});
  x.Type("30");
  x.Keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (during_bell) {
    x.Keys({"Up"});  // at the top of the list: the bell, a quarter of a second
    // Some way into the bell, once the program has taken the key and asked
    // for it (on a busy machine that can come after the end is sent).
    (void)&WaitForTheAudioDevice;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  const auto ended = std::chrono::steady_clock::now();
  (x.*ending.end)();
  EXPECT_EQ(x.WaitForExit(std::chrono::milliseconds(5000)), 0) << name;
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - ended);
  EXPECT_EQ(x.ProgramErrors(), "") << name;
  return {took, ReadSamples(x.AudioFile())};
}

const Ending kEndings[] = {{"closed", &XSession::CloseWindow},
                           {"destroyed", &XSession::DestroyWindow},
                           {"connection killed", &XSession::KillConnection}};

// With the audio device slowed down, so that a wait for it would show.
TEST(WindowPass, ClosingDestroyingOrKillingTheWindowEndsWithoutWaitingForTheAudio) {
  for (const Ending& ending : kEndings) {
    for (bool during_bell : {false, true}) {
      const std::string name =
          std::string(ending.name) + (during_bell ? " during a bell" : " idle");
      const End end = EndAtTheList(ending, during_bell, name, {kSlowAudio});
      std::printf("%s, the audio slowed: gone %.1f ms after\n", name.c_str(),
                  end.took.count() / 1000.0);
      EXPECT_LT(end.took, kExitTime) << name;
    }
  }
}

// A lost connection ends the process where it is, the tone with it; a close
// fades the tone out first.
TEST(WindowPass, ClosingOrDestroyingTheWindowDuringABellFadesTheToneOut) {
  for (const Ending& ending : {kEndings[0], kEndings[1]}) {
    const End end = EndAtTheList(ending, true, ending.name);
    std::printf("%s during a bell: gone %.1f ms after\n", ending.name, end.took.count() / 1000.0);
    EXPECT_EQ(FadeFault(end.samples), "") << ending.name;
  }
}

// Through the real sound driver, which on a machine with no sound card
// fails to open a device and has the sound library write lines of its own:
// none reach standard error, bell after bell, while the program's own report
// after them does, and nothing else.
TEST(WindowPass, NoSoundCardLeavesStandardErrorToTheProgramsOwnReport) {
  // 4E4 pounds, 30 minutes, the first activity: a total too large.
  TestConsole t;
  t.host.TypeText("4E4\r30\r\r");
  const ProgramResult expected = RunProgram(t.console, RunCalculator);
  ASSERT_EQ(expected.exit_status, 1);
  XSession x;
  x.StartProgram({}, "alsa");
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  x.Type("4E4");
  x.Keys({"Return"});
  x.Type("30");
  x.Keys({"Return"});
  x.Keys({"Up"}, 3);  // the bell at the top of the list, three times
  std::this_thread::sleep_for(kBellPlayedOut);
  x.Keys({"Return"});
  std::this_thread::sleep_for(kBellPlayedOut);
  x.Keys({"space"});
  EXPECT_EQ(x.WaitForExit(), 1);
  // The report, then the program's explanation of it: its lines alone.
  const std::string errors = x.ProgramErrors();
  EXPECT_EQ(errors.rfind(expected.report + "\n", 0), 0u) << errors;
  std::istringstream lines(errors.substr(std::min(errors.size(), expected.report.size() + 1)));
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("sweatly-window: ", 0), 0u) << line;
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
