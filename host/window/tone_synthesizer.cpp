// The speaker's tones as square waves.
#include "host/window/tone_synthesizer.h"

#include <cmath>

namespace sweatly {

std::vector<int16_t> ToneSynthesizer::Next(const Tone& tone) {
  time_ += tone.seconds;
  const int64_t end = std::llround(time_ * sample_rate_);
  std::vector<int16_t> samples;
  samples.reserve(size_t(std::max<int64_t>(end - samples_, 0)));
  const double step = tone.hertz / sample_rate_;  // cycles per sample
  for (; samples_ < end; ++samples_) {
    // High in the first half of each cycle, low in the second.
    samples.push_back(phase_ < 0.5 ? kAmplitude : int16_t(-kAmplitude));
    phase_ += step;
    phase_ -= std::floor(phase_);
  }
  return samples;
}

}  // namespace sweatly
