#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/spades-arena/decision_times.h"

TEST(DecisionTimes, QuantilesAreWithinAPercentOfTheExactOnes) {
  // A long-tailed spread, as decision times are: most short, a few a thousand times longer.
  std::vector<double> all;
  DecisionTimes times;
  DecisionTimes firstHalf;
  DecisionTimes secondHalf;
  for (int i = 0; i < 20000; ++i) {
    const double micros = 0.5 + std::pow(1.0007, i) * (i % 7 + 1);
    all.push_back(micros);
    times.Add(micros);
    (i % 2 ? secondHalf : firstHalf).Add(micros);
  }
  firstHalf.Merge(secondHalf);
  std::sort(all.begin(), all.end());
  for (double fraction : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999, 1.0}) {
    const double exact =
        all[std::min(all.size() - 1, static_cast<std::size_t>(fraction * all.size()))];
    EXPECT_NEAR(times.QuantileMicros(fraction), exact, exact * 0.01) << fraction;
    EXPECT_DOUBLE_EQ(firstHalf.QuantileMicros(fraction), times.QuantileMicros(fraction));
  }
  EXPECT_EQ(times.count(), 20000);
  EXPECT_DOUBLE_EQ(times.maxMicros(), all.back());
  EXPECT_EQ(DecisionTimes().QuantileMicros(0.99), 0);
}
