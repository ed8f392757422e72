// The speaker's tones as audio: signed 16-bit mono samples at the audio
// device's rate. Each tone is a square wave built from its odd harmonics
// below half the rate, so that nothing folds back into the audible range.
// Tones queued back to back are one run: they follow each other with no gap,
// the wave's phase running on, their lengths counted from the run's start so
// that they do not drift. A run fades in and out over about a millisecond,
// so that it starts and stops without a click.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "console/ports.h"

namespace sweatly {

class ToneSynthesizer {
 public:
  static constexpr int16_t kAmplitude = 6000;  // a square wave is loud: well below full scale
  static constexpr double kRampSeconds = 0.001;

  // volume: 0 (silent) to 1 (kAmplitude).
  explicit ToneSynthesizer(int sample_rate, double volume = 1);

  // Puts a tone after those queued.
  void Queue(const Tone& tone);
  // Ends the run a ramp from now: the sounding tone fades out over about a
  // millisecond, the tones queued after it are dropped.
  void FadeOut();
  // Writes the next samples: the queued tones as far as they go, then silence.
  void Render(std::span<int16_t> out);
  // Samples of queued tones not yet written.
  int64_t SamplesLeft() const;

  int sample_rate() const { return sample_rate_; }

 private:
  // The next sample of the sounding tone; ends the tone after its last.
  double NextSample();
  // Starts the next queued tone, if any; a run starts if none was sounding.
  void StartTone();

  int sample_rate_;
  double volume_;
  int ramp_samples_;
  std::deque<Tone> queued_;
  bool sounding_ = false;
  Tone tone_;               // the sounding one
  int harmonics_ = 0;       // its odd harmonics below half the rate
  int64_t tone_end_ = 0;    // the run's sample at which it ends
  double run_seconds_ = 0;  // the run's tones so far, the sounding one included
  int64_t run_sample_ = 0;  // samples of the run so far
  double phase_ = 0;        // cycles of the wave so far, fraction only
  double gain_ = 0;         // the fade, 0 to 1
};

}  // namespace sweatly
