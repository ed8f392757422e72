// The activity table, the adjusted rate with its two single-precision
// roundings, and the error stops of the computation.
#include "calculator/calorie_computation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tests/support/test_console.h"

namespace sweatly {
namespace {

TEST(ActivityTableTest, HoldsEveryNameWithTheNearestFloatToItsRate) {
  struct Row {
    const char* name;
    float rate;
  };
  const Row expected[] = {
      {"Badminton", 6.600f},
      {"Basketball", 9.400f},
      {"Bicycling (5mph)", 4.000f},
      {"Bicycling (10mph)", 7.234f},
      {"Climbing (5% incline+)", 8.200f},
      {"Dancing (Aerobic)", 7.000f},
      {"Dancing (Slow)", 1.788f},
      {"Football", 9.000f},
      {"Golf (carrying clubs)", 5.800f},
      {"Gymnastics", 5.867f},
      {"Rowing machine", 7.000f},
      {"Running (6mph)", 11.600f},
      {"Running (8mph)", 14.900f},
      {"Running (10mph)", 17.333f},
      {"Skiing", 9.733f},
      {"Swimming (medium pace)", 9.533f},
      {"Tennis", 7.400f},
      {"Volleyball", 3.400f},
      {"Walking (3mph)", 4.400f},
      {"Walking (4mph)", 6.600f},
  };
  ASSERT_EQ(std::size(expected), size_t(kActivityCount));
  ActivityTable table;
  LoadActivityTable(table);
  for (int i = 0; i < kActivityCount; ++i) {
    EXPECT_EQ(table.names[i], expected[i].name) << "activity " << i + 1;
    EXPECT_EQ(table.rates[i], expected[i].rate) << "activity " << i + 1;
    EXPECT_EQ(table.Rate(static_cast<int16_t>(i + 1)), expected[i].rate);
  }
}

TEST(ActivityTableTest, IndexOutsideTheTableIsError9) {
  ActivityTable table;
  LoadActivityTable(table);
  for (int index : {0, -1, kActivityCount + 1}) {
    const auto stop = CatchErrorStop([&] { table.Rate(static_cast<int16_t>(index)); });
    ASSERT_TRUE(stop) << index;
    EXPECT_EQ(stop->number, kErrorIndexOutOfRange);
  }
}

// The adjusted rates of the result table, as the float nearest to the
// nine significant digits given for each.
TEST(AdjustedRateTest, RoundsToSinglePrecisionAfterEachStep) {
  struct Case {
    int16_t weight;
    float rate;
    float adjusted;
  };
  const Case cases[] = {
      {150, 6.600f, 6.5999999f},   {151, 6.600f, 6.6461997f},    {149, 6.600f, 6.55380011f},
      {100, 6.600f, 4.28999996f},  {100, 7.000f, 4.55000019f},   {100, 7.400f, 4.80999994f},
      {200, 11.600f, 15.6600008f}, {175, 1.788f, 2.10089993f},   {250, 17.333f, 29.4661007f},
      {275, 4.000f, 7.5f},         {25, 4.000f, 0.5f},           {0, 6.600f, -0.329999685f},
      {8, 17.333f, 0.103997692f},  {7, 17.333f, -0.0173338093f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustedRate(static_cast<int16_t>(c.weight - 150), c.rate), c.adjusted)
        << "weight " << c.weight << " rate " << c.rate;
  }
}

TEST(AdjustedRateTest, SinglePrecisionRoundingsDecideTheTotal) {
  // Kept in double throughout, 10 minutes of a 7.0 rate at weight 100 give
  // 45.4999...; the rounded rate 4.55000019 gives 46.
  ActivityTable table;
  LoadActivityTable(table);
  EXPECT_EQ(TotalCalories("100", "10", 6, table), 46);
  EXPECT_EQ(TotalCalories("100", "50", 17, table), 240);
}

// The README's worked examples: the total follows the program's
// single-precision product, which lies a little above or below the exact
// decimal value; only an exact half goes to the even neighbour.
TEST(ComputationExamplesTest, TotalsFollowTheSinglePrecisionProduct) {
  struct Example {
    const char* weight;
    const char* minutes;
    int16_t selection;
    double product;  // adjusted rate times minutes, to nine significant digits
    int16_t total;
  };
  const Example examples[] = {
      {"150", "30", 1, 197.999997, 198},     // Badminton
      {"200", "45", 12, 704.700036, 705},    // Running (6mph)
      {"100", "950", 5, 5063.49993, 5063},   // Climbing: exactly 5063.5 in decimals
      {"329", "649", 20, 9650.49995, 9650},  // Walking (4mph): 9650.5002 in decimals
      {"100", "10", 6, 45.5000019, 46},      // Dancing (Aerobic): 45.5 in decimals
      {"275", "3", 3, 22.5, 22},             // Bicycling (5mph): an exact half, to even
      {"275", "5", 3, 37.5, 38},
  };
  ActivityTable table;
  LoadActivityTable(table);
  for (const Example& e : examples) {
    SCOPED_TRACE(std::string(e.weight) + " lb, " + e.minutes + " min, activity " +
                 std::to_string(e.selection));
    const int16_t weight = WholeNumberOf(e.weight);
    const float rate = AdjustedRate(static_cast<int16_t>(weight - 150), table.Rate(e.selection));
    EXPECT_NEAR(static_cast<double>(rate) * WholeNumberOf(e.minutes), e.product, 5e-6);
    EXPECT_EQ(TotalCalories(e.weight, e.minutes, e.selection, table), e.total);
  }
}

TEST(WholeNumberTest, TypedTextsBecomeTheNearestWholeNumber) {
  const std::pair<const char*, int16_t> cases[] = {
      {" 15", 15}, {"15 ", 15}, {"1 5", 1}, {"-20", -20},   {"1.5", 2},  {"2.5", 2},
      {"0.5", 0},  {"abc", 0},  {"   ", 0}, {"3E4", 30000}, {"&HF", 15},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(WholeNumberOf(text), expected) << text;
}

// Where each value of the computation overflows; the place tells the steps apart.
TEST(TotalCaloriesTest, ValuesOutsideSixteenBitsStopWithError6AtTheirStep) {
  ActivityTable table;
  LoadActivityTable(table);
  auto place_of = [&](const char* weight, const char* minutes, int16_t selection) {
    const auto stop = CatchErrorStop([&] { TotalCalories(weight, minutes, selection, table); });
    EXPECT_TRUE(stop) << weight << " " << minutes;
    if (!stop) return -1;
    EXPECT_EQ(stop->number, kErrorOverflow);
    return stop->place;
  };
  // The numbers users see in the report line; they never change.
  EXPECT_EQ(place_of("4E4", "30", 1), 28);
  EXPECT_EQ(place_of("1E5", "30", 1), 28);
  EXPECT_EQ(place_of("4E4", "1E5", 1), 28);  // the weight is converted first
  EXPECT_EQ(place_of("30", "4E4", 1), 29);
  EXPECT_EQ(place_of("-32768", "1", 1), 31);  // weight - 150 leaves 16 bits
  EXPECT_EQ(place_of("300", "999", 14), 34);  // 35497
  EXPECT_EQ(TotalCalories("250", "999", 14, table), 29437);
}

}  // namespace
}  // namespace sweatly
