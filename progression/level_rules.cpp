/*
 * Evaluates the quadratic score curve in integers and derives from it a level's fill, its label
 * and the strict level check.
 */
#include "progression/level_rules.h"

#include <algorithm>

namespace {

constexpr std::int64_t kScorePerLevelSquared = 25;
constexpr std::int64_t kScorePerLevel = 75;

}  // namespace

std::int64_t LevelStartScore(std::int64_t level) {
  const std::int64_t l = std::max<std::int64_t>(level, 0);
  return l * (kScorePerLevelSquared * l + kScorePerLevel);
}

float LevelProgress::FillAmount() const {
  // Tested before the division, so a zero span never divides; it gives an empty fill even when
  // progress is positive.
  if (needed <= 0 || progress <= 0)
    return 0;
  if (progress >= needed)
    return 1;
  return static_cast<float>(progress) / static_cast<float>(needed);
}

std::string LevelProgress::Text() const {
  return std::to_string(progress) + "/" + std::to_string(needed);
}

LevelProgress ProgressInLevel(std::int64_t level, std::int64_t totalScore) {
  const std::int64_t start = LevelStartScore(level);
  return {totalScore - start, LevelStartScore(std::max<std::int64_t>(level, 0) + 1) - start};
}

std::int64_t LevelAfterStrictCheck(std::int64_t level, std::int64_t totalScore,
                                   std::int64_t ceiling) {
  std::int64_t l = std::max<std::int64_t>(level, 0);
  // With 251 points, level 0 passes 100 and 250 and stops at 2, short of 450; exactly 250 stops at
  // 1.
  while (l < ceiling && totalScore > LevelStartScore(l + 1))
    ++l;
  return l;
}
