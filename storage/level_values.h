#pragma once

#include <cstdint>

#include "engine/run.h"

// The levels component's two class-level values. They sit in the run (so they survive
// table-scene reloads and every test starts from a fresh player) and are declared here
// because the first-login initialiser sets them and the profile snapshot reads
// `currentLevel` as the player's rank; LevelManager reaches them through Current().
struct LevelValues {
  std::int32_t previousLevel = 0;  // the player's level; a fresh player is at 0
  std::int32_t currentLevel = 0;   // set to 1 only by the first-login initialiser

  static LevelValues& Current() { return Run::Current().Get<LevelValues>(); }
};

// The highest level a stored "Previous Level" may hold: the score at which the next level
// begins, (L + 1) x (25 x (L + 1) + 75), must still fit a 32-bit integer. A stored value
// outside 0 to this ceiling is damage and reads as a fresh player's 0.
inline constexpr std::int32_t kLevelCeiling = 9000;
