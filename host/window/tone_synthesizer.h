// The speaker's tones as audio: square waves of signed 16-bit mono samples
// at the audio device's rate. Tones given one after another follow each
// other with no gap, the wave's phase running on across them.
#pragma once

#include <cstdint>
#include <vector>

#include "console/ports.h"

namespace sweatly {

class ToneSynthesizer {
 public:
  static constexpr int16_t kAmplitude = 6000;  // a square wave is loud: well below full scale

  explicit ToneSynthesizer(int sample_rate) : sample_rate_(sample_rate) {}

  // The samples of the next tone: its length at the rate, rounded to the
  // nearest sample (counted from the first tone, so that lengths do not drift).
  std::vector<int16_t> Next(const Tone& tone);

  int sample_rate() const { return sample_rate_; }

 private:
  int sample_rate_;
  double phase_ = 0;     // cycles of the wave so far, fraction only
  double time_ = 0;      // seconds of all tones so far
  int64_t samples_ = 0;  // samples of all tones so far
};

}  // namespace sweatly
