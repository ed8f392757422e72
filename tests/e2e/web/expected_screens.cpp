// The screens the web page must show, from the native program: the same
// keys run on the test host, each screen drawn by the native pixel renderer
// at the four blink phases, for the browser test (page_test.js) to compare
// with the canvas.
//
//   sweatly_expected_screens OUTDIR STEP...
//
// A STEP is "MODE|KEYS": the keys of all steps up to it are typed, and
// MODE says which screen is written: "wait" where the program then waits
// for a key, "pause" in the pause before the closing question, "end" the
// last screen once it has ended (with the error report in OUTDIR/N.report).
// KEYS are tokens between blanks: Enter, Esc, Backspace, Up, Down, a token
// NAME*COUNT for COUNT presses, or characters typed one by one.
// Writes OUTDIR/N-T-C.rgba for step N (from 0), text blink T and cursor
// blink C (1 shown, 0 hidden): 720x400 RGBA bytes.
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculation_loop.h"
#include "console/run_program.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/pixel_renderer.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// The named keys, as the test host takes them.
const std::map<std::string, std::string> kNamedKeys = {
    {"Enter", "\r"},
    {"Esc", "\x1b"},
    {"Backspace", "\b"},
    {"Up", ExtendedKey(scan::kUp)},
    {"Down", ExtendedKey(scan::kDown)},
};

void TypeTokens(const std::string& keys, TestHost& host) {
  std::istringstream tokens(keys);
  std::string token;
  while (tokens >> token) {
    int count = 1;
    if (const size_t star = token.find('*'); star != std::string::npos) {
      count = std::stoi(token.substr(star + 1));
      token.resize(star);
    }
    const auto named = kNamedKeys.find(token);
    for (int i = 0; i < count; ++i)
      named != kNamedKeys.end() ? host.PushKey(named->second) : host.TypeText(token);
  }
}

struct Expected {
  ScreenState screen;
  std::string report;
};

Expected ExpectedScreen(const std::vector<std::string>& keys, const std::string& mode) {
  TestConsole t;
  for (const std::string& step : keys) TypeTokens(step, t.host);
  std::optional<ScreenState> paused;
  t.host.during_sleep = [&](TestHost& host) {
    if (!paused) paused = host.last_presented();
  };
  ProgramResult result;
  try {
    result = RunProgram(t.console, RunCalculator);
  } catch (const ScriptExhausted&) {
    // Waiting for the next key, as the real program is.
  }
  return {mode == "pause" && paused ? *paused : t.host.last_presented(), result.report};
}

bool WritePicture(const Picture& picture, const std::string& path) {
  std::string bytes;
  bytes.reserve(picture.pixels.size() * 4);
  for (uint32_t color : picture.pixels) {
    bytes += char(color >> 16), bytes += char(color >> 8), bytes += char(color);
    bytes += char(0xFF);
  }
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return out.good();
}

}  // namespace
}  // namespace sweatly

int main(int argc, char** argv) {
  using namespace sweatly;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR MODE|KEYS...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  std::vector<std::string> keys;
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    const size_t bar = step.find('|');
    if (bar == std::string::npos) {
      std::fprintf(stderr, "%s: no MODE|\n", argv[i]);
      return 2;
    }
    keys.push_back(step.substr(bar + 1));
    const std::string mode = step.substr(0, bar);
    const Expected expected = ExpectedScreen(keys, mode);
    const std::string name = out + "/" + std::to_string(i - 2);
    for (bool text_on : {false, true})
      for (bool cursor_on : {false, true})
        if (!WritePicture(RenderScreen(expected.screen, BuiltInFont(), {text_on, cursor_on}),
                          name + "-" + char('0' + text_on) + "-" + char('0' + cursor_on) + ".rgba"))
          return 1;
    if (mode == "end") std::ofstream(name + ".report") << expected.report;
  }
  return 0;
}
