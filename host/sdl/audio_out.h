// The speaker's tones through the audio device. The device is open only
// while tones play: it is opened for a tone and closed once all has played
// out, so that a silent program has no audio thread waking it. Muted (volume
// 0), with no audio device or with SDL's dummy driver it is silent and all
// else the same.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

#include "console/ports.h"
#include "host/sdl/tone_synthesizer.h"

namespace sweatly {

// The format asked of the device: mono signed 16-bit samples at this rate;
// a device that prefers another rate gets its own.
inline constexpr int kPreferredSampleRate = 48000;

// The loudness of --volume, in per cent of the full tone.
inline constexpr int kFullVolume = 100;

class AudioOut {
 public:
  explicit AudioOut(int volume_percent = kFullVolume);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  void Play(const Tone& tone);
  // At most how long the device still plays what was queued: the tones not
  // yet handed to it and its own buffer (nothing while closed).
  std::chrono::nanoseconds Left() const;
  // Closes the device if all has played out; when it has not, returns the
  // time left until it will have.
  std::optional<std::chrono::nanoseconds> Rest();
  // Stops at once, dropping what is queued.
  void Stop();

 private:
  // SDL's audio thread asks for samples here.
  static void Fill(void* self, Uint8* stream, int length);
  bool Open();
  void Close();

  double volume_;
  bool initialized_ = false;                    // SDL's audio started
  SDL_AudioDeviceID device_ = 0;                // 0: closed
  std::optional<ToneSynthesizer> synthesizer_;  // while open; shared with the audio thread
  std::chrono::nanoseconds buffer_{};           // the device's own buffer
  // When the synthesiser last ran out of samples, while nothing came since.
  std::optional<std::chrono::steady_clock::time_point> dry_since_;
};

}  // namespace sweatly
