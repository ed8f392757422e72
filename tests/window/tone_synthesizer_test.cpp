// The tone synthesiser: the beep's square wave at the common device rates,
// its pitch, its length, and tones of a queue one after another.
#include "host/window/tone_synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/ports.h"

namespace sweatly {
namespace {

// Rising edges (low to high) in samples.
int RisingEdges(const std::vector<int16_t>& samples) {
  int edges = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i - 1] < 0 && samples[i] > 0) ++edges;
  return edges;
}

class ToneSynthesizerTest : public ::testing::TestWithParam<int> {};

TEST_P(ToneSynthesizerTest, ThreeBeepsPlayOneAfterAnotherAtTheirPitchAndLength) {
  const int rate = GetParam();
  ToneSynthesizer synthesizer(rate);
  std::vector<int16_t> all;
  for (int beep = 0; beep < 3; ++beep) {
    const std::vector<int16_t> samples = synthesizer.Next(kBeepTone);
    // Each tone is its length to within a sample.
    EXPECT_NEAR(double(samples.size()), kBeepTone.seconds * rate, 1.0) << "beep " << beep;
    // Its pitch, from the edges of its whole cycles, within 1%.
    const double hertz = RisingEdges(samples) / (double(samples.size()) / rate);
    EXPECT_NEAR(hertz, kBeepTone.hertz, kBeepTone.hertz * 0.01) << "beep " << beep;
    all.insert(all.end(), samples.begin(), samples.end());
  }
  // Together exactly three lengths long, rounded once: no drift, no gap.
  EXPECT_EQ(all.size(), size_t(std::llround(3 * kBeepTone.seconds * rate)));
  // No silence anywhere, and no half cycle longer than the wave's own.
  const int half_cycle = int(std::ceil(rate / kBeepTone.hertz / 2));
  int run = 1;
  for (size_t i = 1; i < all.size(); ++i) {
    ASSERT_NE(all[i], 0) << "sample " << i;
    run = (all[i] > 0) == (all[i - 1] > 0) ? run + 1 : 1;
    ASSERT_LE(run, half_cycle) << "sample " << i;
  }
  EXPECT_EQ(std::abs(all.front()), ToneSynthesizer::kAmplitude);
}

INSTANTIATE_TEST_SUITE_P(Rates, ToneSynthesizerTest, ::testing::Values(44100, 48000));

TEST(ToneSynthesizer, TonesOfOtherPitchesAndAnEmptyOne) {
  ToneSynthesizer synthesizer(48000);
  const std::vector<int16_t> high = synthesizer.Next({2000, 0.5});
  EXPECT_EQ(high.size(), 24000u);
  EXPECT_NEAR(RisingEdges(high), 1000, 1);
  EXPECT_TRUE(synthesizer.Next({800, 0}).empty());
}

}  // namespace
}  // namespace sweatly
