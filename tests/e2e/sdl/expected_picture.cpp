// What the window should show.
#include "tests/e2e/sdl/expected_picture.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "calculator/calculation_loop.h"
#include "console/run_program.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/pixel_renderer.h"

namespace sweatly::xtest {

ScreenState ExpectedScreen(const std::function<void(TestHost&)>& script, bool in_pause) {
  TestConsole t;
  script(t.host);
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

int DifferingPixels(const Screenshot& shot, const Picture& picture, PixelShape shape) {
  const PictureScaler scaler(FitPicture(shot.width, shot.height, shape));
  const PictureLayout& layout = scaler.layout();
  std::vector<uint32_t> scaled(size_t(layout.width) * layout.height);
  scaler.Draw(picture, {0, 0, layout.width, layout.height}, scaled.data(), layout.width);
  int differing = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const int px = x - layout.left, py = y - layout.top;
      const bool inside = px >= 0 && py >= 0 && px < layout.width && py < layout.height;
      differing += shot.At(x, y) != (inside ? scaled[size_t(py) * layout.width + px] : 0);
    }
  }
  return differing;
}

int DifferingPixels(const Screenshot& shot, const ScreenState& screen, PixelShape shape) {
  return DifferingPixels(shot, RenderScreen(screen, BuiltInFont(), {true, true}), shape);
}

bool ShowsScreen(const Screenshot& shot, const ScreenState& screen, PixelShape shape) {
  for (bool text_on : {true, false})
    for (bool cursor_on : {true, false})
      if (DifferingPixels(shot, RenderScreen(screen, BuiltInFont(), {text_on, cursor_on}), shape) ==
          0)
        return true;
  return false;
}

namespace {

// Every sample is followed by its copy: the one channel the program plays,
// written into both of a stereo file.
bool ChannelsAlike(const std::vector<int16_t>& samples) {
  if (samples.size() % 2 != 0) return false;
  bool sound = false;
  for (size_t i = 0; i < samples.size(); i += 2) {
    if (samples[i] != samples[i + 1]) return false;
    sound = sound || samples[i] != 0;
  }
  return sound;
}

}  // namespace

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  // SDL 2's disk driver writes the program's mono samples as they are; the
  // one of SDL 3 (under the layer that gives SDL 2's interface) writes two
  // channels whatever the program asks for. A mono tone of changing samples
  // never has every sample twice in a row, so such a file is read as one
  // channel.
  if (!ChannelsAlike(samples)) return samples;
  std::vector<int16_t> left;
  for (size_t i = 0; i < samples.size(); i += 2) left.push_back(samples[i]);
  return left;
}

}  // namespace sweatly::xtest
