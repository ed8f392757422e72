#include "calculator/calorie_computation.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

constexpr int16_t kReferenceWeight = 150;
constexpr int16_t kWeightStep = 10;
// Held in single precision: 0.070000000298023223876953125.
constexpr float kIncreasePerStep = 0.07f;

}  // namespace

int16_t WholeNumberOf(const Text& text, ErrorPlace where) {
  return StoreInt16(NumberValue(text), where);
}

float AdjustedRate(int16_t weight_delta, float rate) {
  // Each step is formed in double and rounded to single precision once; the
  // two roundings change results and must stay. The product of two floats is
  // exact in double, so a fused multiply-add gives the same sum.
  const auto adjustment = static_cast<float>(static_cast<double>(kIncreasePerStep) *
                                             (static_cast<double>(weight_delta) / kWeightStep));
  return static_cast<float>(static_cast<double>(adjustment) * rate + rate);
}

int16_t TotalCalories(const Text& weight_text, const Text& minutes_text, int16_t selection,
                      const ActivityTable& activities) {
  const int16_t weight = WholeNumberOf(weight_text, kWeightNumber);
  const int16_t minutes = WholeNumberOf(minutes_text, kMinutesNumber);
  const float rate = activities.Rate(selection, kActivityRate);
  const int16_t weight_delta = Sub16(weight, kReferenceWeight, kWeightDelta);
  const float adjusted_rate = AdjustedRate(weight_delta, rate);
  // The product of a float and a 16-bit integer is exact in double.
  return StoreInt16(static_cast<double>(adjusted_rate) * minutes, kTotal);
}

}  // namespace sweatly
