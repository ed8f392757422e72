// sweatly-window's own options: --volume N (0 to 100), --mute and
// --square-pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/common/command_line.h"
#include "host/sdl/audio_out.h"

namespace sweatly {

inline constexpr std::array kWindowOptions = {
    ProgramOption{"volume", true},          // the tone's loudness, 0 to 100 per cent
    ProgramOption{"mute", false},           // no sound, no audio device
    ProgramOption{"square-pixels", false},  // the picture 1:1, not 4:3
};

struct WindowOptions {
  int volume = kFullVolume;  // 0: muted
  bool square_pixels = false;
};

// The options given, or what is wrong with them (empty when nothing is).
struct WindowOptionsRead {
  WindowOptions options;
  std::string problem;
};
WindowOptionsRead ReadWindowOptions(const std::vector<GivenOption>& given);

}  // namespace sweatly
