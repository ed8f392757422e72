// The speaker's tones through the audio device: each tone's square wave is
// queued as the tone is, so tones follow each other sample by sample. With
// no audio device (or SDL's dummy driver) it is silent and all else the same.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "console/ports.h"
#include "host/window/tone_synthesizer.h"

namespace sweatly {

// The format asked of the device: mono signed 16-bit samples at this rate;
// a device that prefers another rate gets its own.
inline constexpr int kPreferredSampleRate = 48000;

class AudioOut {
 public:
  // Opens the default device if there is one.
  AudioOut();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  void Play(const Tone& tone);
  // At most how long the device still plays what was queued: the queue and
  // the device's own buffer (nothing if nothing was ever played).
  std::chrono::nanoseconds Left() const;
  // Stops at once, dropping what is queued.
  void Stop();

 private:
  bool initialized_ = false;
  SDL_AudioDeviceID device_ = 0;  // 0: silent
  bool played_ = false;
  std::optional<ToneSynthesizer> synthesizer_;
  std::chrono::nanoseconds buffer_{};  // the device's own buffer
};

}  // namespace sweatly
