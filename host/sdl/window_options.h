// sweatly-window's own options: --volume N (0 to 100), --mute, the
// picture's shape (--sharp, --square-pixels) and --fullscreen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/common/command_line.h"
#include "host/pixels/picture_layout.h"
#include "host/sdl/audio_out.h"

namespace sweatly {

inline constexpr std::array kWindowOptions = {
    ProgramOption{"volume", true},          // the tone's loudness, 0 to 100 per cent
    ProgramOption{"mute", false},           // no sound, no audio device
    ProgramOption{"sharp", false},          // every scan line whole, the width stretched
    ProgramOption{"square-pixels", false},  // the picture 1:1, not 4:3
    ProgramOption{"fullscreen", false},     // full screen from the start
};

struct WindowOptions {
  int volume = kFullVolume;  // 0: muted
  PixelShape shape = PixelShape::kMonitor;
  bool full_screen = false;
};

// The options given, or what is wrong with them (empty when nothing is).
// Of --sharp and --square-pixels the last given counts.
struct WindowOptionsRead {
  WindowOptions options;
  std::string problem;
};
WindowOptionsRead ReadWindowOptions(const std::vector<GivenOption>& given);

}  // namespace sweatly
