#pragma once

#include <cstdint>
#include <string>

// The level formula as plain arithmetic, shared by every level check (the round-end level
// bar, the goals popup, the statistics popup). Level L begins at a total score of
// L x (25 x L + 75), so going from L to L + 1 takes 50 x L + 100 points. Arithmetic is
// 64-bit, so no level or score a damaged store can hold overflows it.

// The total score at which `level` begins; a negative level counts as level 0.
std::int64_t LevelStartScore(std::int64_t level);

// Progress within a level: the points gained since it began and the points it takes.
struct LevelProgress {
  std::int64_t progress = 0;
  std::int64_t needed = 0;

  // progress / needed, clamped to 0..1 for a fill (negative progress fills nothing).
  float FillAmount() const;
  // Whether the next level has been reached (progress at least needed).
  bool Reached() const { return progress >= needed; }
  // "progress/needed", for example "30/150".
  std::string Text() const;
};

LevelProgress ProgressInLevel(std::int64_t level, std::int64_t totalScore);

// The statistics popup's check: the level after raising `level` while the total score is
// strictly greater than the score at which the next level begins, never above `ceiling`.
std::int64_t LevelAfterStrictCheck(std::int64_t level, std::int64_t totalScore,
                                   std::int64_t ceiling);
