// The tone synthesiser: the beep at the common device rates, its pitch and
// length, tones of a queue one after another with no gap, the fades at the
// ends of a run, the band limit, and the volume.
#include "host/sdl/tone_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "console/ports.h"

namespace sweatly {
namespace {

// Renders everything queued and a little silence after it.
std::vector<int16_t> RenderAll(ToneSynthesizer& synthesizer) {
  std::vector<int16_t> samples(size_t(synthesizer.SamplesLeft()) + 100);
  synthesizer.Render(samples);
  return samples;
}

std::vector<int16_t> Beeps(int rate, int count) {
  ToneSynthesizer synthesizer(rate);
  for (int i = 0; i < count; ++i) synthesizer.Queue(kBeepTone);
  return RenderAll(synthesizer);
}

// The first and one past the last sample that is not silent.
std::pair<size_t, size_t> Sounding(const std::vector<int16_t>& samples) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  return {size_t(first - samples.begin()), size_t(last.base() - samples.begin())};
}

// The wave's level at a frequency, in dB below a full-scale sine: a
// Blackman-Harris window (sidelobes below -90 dB) over the samples.
double LevelAt(const std::vector<int16_t>& samples, double hertz, int rate) {
  const size_t n = samples.size();
  double re = 0, im = 0, window_sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = 2 * std::numbers::pi * double(i) / double(n - 1);
    const double w =
        0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    const double angle = 2 * std::numbers::pi * hertz * double(i) / rate;
    re += w * samples[i] * std::cos(angle);
    im += w * samples[i] * std::sin(angle);
    window_sum += w;
  }
  const double amplitude = 2 * std::hypot(re, im) / window_sum;
  return 20 * std::log10(std::max(amplitude, 1e-9) / 32767);
}

// Crossings from below zero to above it, per second.
double RisingHertz(const std::vector<int16_t>& samples, int rate) {
  int rising = 0;
  for (size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
  return rising / (double(samples.size()) / rate);
}

class ToneSynthesizerTest : public ::testing::TestWithParam<int> {};

TEST_P(ToneSynthesizerTest, ThreeBeepsPlayAsOneRunAtTheirPitchAndLength) {
  const int rate = GetParam();
  const std::vector<int16_t> all = Beeps(rate, 3);
  const auto [first, end] = Sounding(all);
  // Together exactly three lengths long, rounded once: no drift, no gap
  // (the wave starts at zero).
  EXPECT_LE(first, 1u);
  EXPECT_EQ(end, size_t(std::llround(3 * kBeepTone.seconds * rate)));
  const std::vector<int16_t> run(all.begin() + first, all.begin() + end);
  EXPECT_NEAR(RisingHertz(run, rate), kBeepTone.hertz, kBeepTone.hertz * 0.005);
  // No dip between the tones: every cycle of the run past the fades
  // reaches the full swing.
  const int cycle = int(std::ceil(rate / kBeepTone.hertz));
  const int ramp = int(ToneSynthesizer::kRampSeconds * rate);
  for (size_t at = ramp; at + cycle + ramp < run.size(); at += cycle) {
    const auto [low, high] = std::minmax_element(run.begin() + at, run.begin() + at + cycle);
    ASSERT_GT(*high, ToneSynthesizer::kAmplitude * 0.9) << "sample " << at;
    ASSERT_LT(*low, -ToneSynthesizer::kAmplitude * 0.9) << "sample " << at;
  }
}

TEST_P(ToneSynthesizerTest, NothingFoldsBackAboveMinus60Decibels) {
  const int rate = GetParam();
  const std::vector<int16_t> all = Beeps(rate, 1);
  // The steady middle of the tone, away from its fades.
  const std::vector<int16_t> middle(all.begin() + rate / 50, all.begin() + rate / 50 + rate / 10);
  const double fundamental = LevelAt(middle, kBeepTone.hertz, rate);
  EXPECT_GT(fundamental, -20);
  // A naive square wave's harmonics above half the rate fold back to
  // |k f - m rate|; none of those may show, save where a true harmonic is.
  const double nyquist = rate / 2.0;
  double loudest = -200;
  for (int k = 1; k * kBeepTone.hertz < 8 * rate; k += 2) {
    if (k * kBeepTone.hertz < nyquist) continue;
    const double raw = std::fmod(k * kBeepTone.hertz, double(rate));
    const double folded = raw > nyquist ? rate - raw : raw;
    const double nearest_odd = std::round((folded / kBeepTone.hertz - 1) / 2) * 2 + 1;
    if (std::abs(folded - nearest_odd * kBeepTone.hertz) < 60) continue;
    loudest = std::max(loudest, LevelAt(middle, folded, rate));
  }
  EXPECT_LT(loudest - fundamental, -60) << "a folded harmonic at " << loudest << " dB";
}

TEST_P(ToneSynthesizerTest, ARunFadesInAndOutOverAMillisecond) {
  const int rate = GetParam();
  const std::vector<int16_t> all = Beeps(rate, 2);
  const auto [first, end] = Sounding(all);
  const int ramp = int(std::lround(ToneSynthesizer::kRampSeconds * rate));
  auto peak = [&](size_t from, size_t to) {
    int most = 0;
    for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(int(all[i])));
    return most;
  };
  const int full = ToneSynthesizer::kAmplitude;
  // No step at either end: the first and last samples are near silence.
  EXPECT_LT(std::abs(int(all[first])), full / 10);
  EXPECT_LT(std::abs(int(all[end - 1])), full / 10);
  // Under half the swing in the first and last fifth of a millisecond, the
  // full swing a millisecond and a cycle in.
  EXPECT_LT(peak(first, first + ramp / 5), full / 2);
  EXPECT_LT(peak(end - ramp / 5, end), full / 2);
  const int cycle = int(std::ceil(rate / kBeepTone.hertz));
  EXPECT_GT(peak(first + ramp, first + ramp + cycle), full * 0.9);
  EXPECT_GT(peak(end - ramp - cycle, end - ramp), full * 0.9);
}

// A run cut short (the window closed during a bell) fades out from where it
// is within the ramp, the tones queued after it dropped: no click.
TEST_P(ToneSynthesizerTest, ARunFadedOutEndsWithinTheRampWithoutAStep) {
  const int rate = GetParam();
  const int ramp = int(std::lround(ToneSynthesizer::kRampSeconds * rate));
  ToneSynthesizer synthesizer(rate);
  synthesizer.Queue(kBeepTone);
  synthesizer.Queue(kBeepTone);
  std::vector<int16_t> before(size_t(rate / 10));  // a tenth of a second in: full swing
  synthesizer.Render(before);
  synthesizer.FadeOut();
  EXPECT_EQ(synthesizer.SamplesLeft(), ramp);
  const std::vector<int16_t> after = RenderAll(synthesizer);
  const size_t end = Sounding(after).second;
  EXPECT_LE(end, size_t(ramp));
  int last_fifth = 0;
  for (size_t i = end - ramp / 5; i < end; ++i)
    last_fifth = std::max(last_fifth, std::abs(int(after[i])));
  EXPECT_LT(last_fifth, ToneSynthesizer::kAmplitude / 2);
  EXPECT_LT(std::abs(int(after[end - 1])), ToneSynthesizer::kAmplitude / 10);
}

INSTANTIATE_TEST_SUITE_P(Rates, ToneSynthesizerTest, ::testing::Values(44100, 48000));

TEST(ToneSynthesizer, ToneQueuedAfterSilenceStartsANewRunAndTheVolumeScales) {
  ToneSynthesizer loud(48000), quiet(48000, 0.25), muted(48000, 0);
  for (ToneSynthesizer* s : {&loud, &quiet, &muted}) s->Queue({2000, 0.5});
  const std::vector<int16_t> high = RenderAll(loud), low = RenderAll(quiet),
                             none = RenderAll(muted);
  EXPECT_EQ(Sounding(high).second, 24000u);
  EXPECT_NEAR(RisingHertz({high.begin(), high.begin() + 24000}, 48000), 2000, 4);
  const auto peak = [](const std::vector<int16_t>& s) {
    return *std::max_element(s.begin(), s.end());
  };
  EXPECT_NEAR(peak(low), peak(high) / 4.0, 2);
  EXPECT_EQ(peak(none), 0);
  // The queue ran dry: a new tone fades in again from its own start.
  loud.Queue(kBeepTone);
  const std::vector<int16_t> again = RenderAll(loud);
  EXPECT_LT(std::abs(int(again[1])), ToneSynthesizer::kAmplitude / 10);
  EXPECT_EQ(Sounding(again).second, size_t(std::llround(kBeepTone.seconds * 48000)));
  // An empty tone sounds nothing.
  ToneSynthesizer empty(48000);
  empty.Queue({800, 0});
  EXPECT_EQ(empty.SamplesLeft(), 0);
}

}  // namespace
}  // namespace sweatly
