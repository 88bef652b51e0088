#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Adds to a stored counter without wrapping: at the 32-bit limits it stays there. A counter
// a player (or a hand-edited file) has driven to its maximum must not turn negative.
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
