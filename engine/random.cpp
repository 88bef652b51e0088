/*
 * Draws bounded ints and floats from a seeded 64-bit engine or from queues of scripted values.
 * Both sources check the range first and return the minimum, using up no draw, when it is bad.
 * Seeded ints go through Below(), while floats scale the top bits of one raw value. The scripted
 * source turns to its own seeded one whenever the queue of the asked type is empty.
 */
#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace {
// A float in [0, 1] takes 24 raw bits, all a float's significand holds, so every step
// between 0 and 1 inclusive is equally likely.
constexpr int kFloatBits = 24;
// 2^24 - 1 = 16777215 fits a float exactly, so the largest raw value divides to exactly 1 and the
// upper end can be reached.
constexpr float kFloatSteps = static_cast<float>((1u << kFloatBits) - 1u);
}  // namespace

bool Random::CheckRange(int minInclusive, int maxExclusive) {
  if (maxExclusive > minInclusive)
    return true;
  // Both overloads share this flag, so a bad int range also silences a later bad float range.
  if (!loggedBadRange_) {
    loggedBadRange_ = true;
    Log::Write("random: empty range [" + std::to_string(minInclusive) + ", " +
               std::to_string(maxExclusive) + "), returning the minimum");
  }
  return false;
}

bool Random::CheckRange(float minInclusive, float maxInclusive) {
  // Equal ends pass here, unlike for ints, because the upper end is included.
  if (std::isfinite(minInclusive) && std::isfinite(maxInclusive) && maxInclusive >= minInclusive) {
    return true;
  }
  if (!loggedBadRange_) {
    loggedBadRange_ = true;
    Log::Write("random: bad range [" + std::to_string(minInclusive) + ", " +
               std::to_string(maxInclusive) + "], returning the minimum");
  }
  return false;
}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

std::uint64_t SeededRandom::Below(std::uint64_t bound) {
  // Leaves before the modulo below could divide by zero, and uses up no raw value.
  if (bound <= 1)
    return 0;
  // 2^64 mod bound raw values at the bottom would make low results a little more likely.
  const std::uint64_t reject = (0 - bound) % bound;
  std::uint64_t raw;
  // For bound 10, 2^64 mod 10 is 6, so raw values 0 to 5 are drawn again and each remainder is
  // left with equally many raw values.
  do {
    raw = engine_();
  } while (raw < reject);
  return raw % bound;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (!CheckRange(minInclusive, maxExclusive))
    return minInclusive;
  // Widened first, since INT_MIN to INT_MAX spans 4294967295, which overflows an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(Below(span)));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  if (!CheckRange(minInclusive, maxInclusive))
    return minInclusive;
  const float unit = static_cast<float>(engine_() >> (64 - kFloatBits)) / kFloatSteps;
  // lerp does not overflow where max - min would (a range across most of the floats), and
  // the clamp keeps a rounding step past either end inside the inclusive range.
  return std::clamp(std::lerp(minInclusive, maxInclusive, unit), minInclusive, maxInclusive);
}

ScriptedRandom::ScriptedRandom(std::vector<int> intDraws, std::uint64_t fallbackSeed)
    : ints_(intDraws.begin(), intDraws.end()), fallback_(fallbackSeed) {}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  if (!CheckRange(minInclusive, maxExclusive))
    return minInclusive;
  // Draws from the fallback don't count as consumed.
  if (ints_.empty())
    return fallback_.Range(minInclusive, maxExclusive);
  const int draw = ints_.front();
  ints_.pop_front();
  ++intsConsumed_;
  if (draw < minInclusive || draw >= maxExclusive) {
    Log::Write("random: scripted draw " + std::to_string(draw) + " is outside [" +
               std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + "), clamped");
    // The top is excluded, so a scripted 12 for [0, 10) gives 9.
    return std::clamp(draw, minInclusive, maxExclusive - 1);
  }
  return draw;
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
  if (!CheckRange(minInclusive, maxInclusive))
    return minInclusive;
  if (floats_.empty())
    return fallback_.Range(minInclusive, maxInclusive);
  const float draw = floats_.front();
  floats_.pop_front();
  ++floatsConsumed_;
  // Written as a negation so that NaN, which fails both comparisons, lands here too.
  if (!(draw >= minInclusive && draw <= maxInclusive)) {
    Log::Write("random: scripted draw " + std::to_string(draw) + " is outside [" +
               std::to_string(minInclusive) + ", " + std::to_string(maxInclusive) + "], clamped");
    // std::clamp would hand a NaN straight back.
    return std::isnan(draw) ? minInclusive : std::clamp(draw, minInclusive, maxInclusive);
  }
  return draw;
}
