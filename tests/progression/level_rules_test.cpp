#include "progression/level_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "storage/level_values.h"

namespace {

struct LevelRow {
  std::int64_t level;
  std::int64_t begins;
  std::int64_t toNext;
};

TEST(LevelRules, LevelsBeginAndLastAsTheTableSays) {
  const LevelRow rows[] = {{0, 0, 100},   {1, 100, 150},  {2, 250, 200},  {3, 450, 250},
                           {4, 700, 300}, {5, 1000, 350}, {10, 3250, 600}};
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(LevelStartScore(row.level), row.begins);
    const LevelProgress atStart = ProgressInLevel(row.level, row.begins);
    EXPECT_EQ(atStart.progress, 0);
    EXPECT_EQ(atStart.needed, row.toNext);
  }
}

TEST(LevelRules, ANegativeLevelCountsAsTheFirst) {
  EXPECT_EQ(LevelStartScore(-3), 0);
  EXPECT_EQ(ProgressInLevel(-3, 40).Text(), "40/100");
}

struct ProgressRow {
  std::int64_t level;
  std::int64_t total;
  const char* text;
  float fill;
  bool reached;
};

TEST(LevelRules, ProgressShowsPointsGainedOverPointsNeeded) {
  const ProgressRow rows[] = {
      {0, 0, "0/100", 0.0f, false},       // a fresh player
      {1, 130, "30/150", 0.2f, false},    // the worked example
      {0, 100, "100/100", 1.0f, true},    // exactly on the threshold
      {0, 260, "260/100", 1.0f, true},    // two thresholds passed: the fill stops at 1
      {2, 100, "-150/200", 0.0f, false},  // a score below its level fills nothing
  };
  for (const ProgressRow& row : rows) {
    SCOPED_TRACE(row.text);
    const LevelProgress progress = ProgressInLevel(row.level, row.total);
    EXPECT_EQ(progress.Text(), row.text);
    EXPECT_FLOAT_EQ(progress.FillAmount(), row.fill);
    EXPECT_EQ(progress.Reached(), row.reached);
  }
}

struct StrictRow {
  std::int64_t level;
  std::int64_t total;
  std::int64_t after;
};

TEST(LevelRules, TheStrictCheckNeedsMoreThanTheThreshold) {
  const StrictRow rows[] = {
      {0, 150, 1},  // S(1) = 100 is below 150, S(2) = 250 is not
      {0, 100, 0},  // exactly S(1) does not raise here
      {0, 250, 1}, {0, 251, 2}, {0, 1001, 5}, {3, 100, 3},  // the level never falls
  };
  for (const StrictRow& row : rows) {
    SCOPED_TRACE(row.total);
    EXPECT_EQ(LevelAfterStrictCheck(row.level, row.total, kLevelCeiling), row.after);
  }
}

TEST(LevelRules, TheLargestScoreStopsAtTheCeiling) {
  const std::int64_t most = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(LevelAfterStrictCheck(0, most, kLevelCeiling), kLevelCeiling);
  // The next level's start at the ceiling still fits 32 bits, as the store needs.
  EXPECT_LE(LevelStartScore(kLevelCeiling + 1), most);
}

}  // namespace
