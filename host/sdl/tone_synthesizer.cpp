// The speaker's tones as band-limited square waves.
#include "host/sdl/tone_synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sweatly {

ToneSynthesizer::ToneSynthesizer(int sample_rate, double volume)
    : sample_rate_(sample_rate),
      volume_(std::clamp(volume, 0.0, 1.0)),
      ramp_samples_(std::max(1, int(std::lround(kRampSeconds * sample_rate)))) {}

void ToneSynthesizer::Queue(const Tone& tone) {
  queued_.push_back(tone);
  if (!sounding_) StartTone();
}

void ToneSynthesizer::FadeOut() {
  queued_.clear();
  if (!sounding_ || tone_end_ - run_sample_ <= ramp_samples_) return;
  tone_end_ = run_sample_ + ramp_samples_;
  run_seconds_ = double(tone_end_) / sample_rate_;
}

int64_t ToneSynthesizer::SamplesLeft() const {
  if (!sounding_) return 0;
  double seconds = run_seconds_;
  for (const Tone& tone : queued_) seconds += tone.seconds;
  return std::llround(seconds * sample_rate_) - run_sample_;
}

void ToneSynthesizer::StartTone() {
  if (!sounding_) {
    run_seconds_ = 0;
    run_sample_ = 0;
    phase_ = 0;
  }
  while (!queued_.empty()) {
    tone_ = queued_.front();
    queued_.pop_front();
    run_seconds_ += tone_.seconds;
    tone_end_ = std::llround(run_seconds_ * sample_rate_);
    if (tone_end_ <= run_sample_) continue;  // too short for a sample
    // Harmonics 1, 3, 5 ... up to the last below half the rate.
    harmonics_ = int((sample_rate_ / 2.0 / tone_.hertz + 1) / 2);
    sounding_ = true;
    return;
  }
  sounding_ = false;
}

double ToneSynthesizer::NextSample() {
  // The square wave's Fourier series: 4/pi times the sum of sin(k x) / k
  // over the odd k.
  double sum = 0;
  for (int i = 0; i < harmonics_; ++i) {
    const int k = 2 * i + 1;
    sum += std::sin(2 * std::numbers::pi * k * phase_) / k;
  }
  // Fades in from the run's start and out to its end, one step a sample.
  const double left = double(SamplesLeft());
  const double target = std::min(1.0, left / ramp_samples_);
  gain_ = std::min(target, gain_ + 1.0 / ramp_samples_);
  const double sample = 4 / std::numbers::pi * sum * gain_;
  phase_ += tone_.hertz / sample_rate_;
  phase_ -= std::floor(phase_);
  if (++run_sample_ >= tone_end_) StartTone();
  return sample;
}

void ToneSynthesizer::Render(std::span<int16_t> out) {
  const double scale = kAmplitude * volume_;
  for (int16_t& sample : out) {
    if (!sounding_) {
      sample = 0;
      gain_ = 0;
      continue;
    }
    sample = int16_t(std::lround(NextSample() * scale));
  }
}

}  // namespace sweatly
