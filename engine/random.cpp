#include "engine/random.h"

#include <algorithm>
#include <charconv>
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

SeededRandom::SeededRandom(std::uint64_t seed) : seed_(seed), engine_(seed) {}

// Skipping draws costs a few nanoseconds each: a count a damaged text could give is
// refused rather than spun through (a long session draws some thousands).
constexpr std::uint64_t kMostRestoredDraws = std::uint64_t{1} << 26;

std::uint64_t SeededRandom::Next() {
  ++draws_;
  return engine_();
}

std::string SeededRandom::State() const {
  return std::to_string(seed_) + ":" + std::to_string(draws_);
}

bool SeededRandom::Restore(std::string_view state) {
  const std::size_t colon = state.find(':');
  if (colon == std::string_view::npos)
    return false;
  std::uint64_t seed = 0;
  std::uint64_t draws = 0;
  const char* seedEnd = state.data() + colon;
  const char* end = state.data() + state.size();
  const auto seedRead = std::from_chars(state.data(), seedEnd, seed);
  const auto drawsRead = std::from_chars(seedEnd + 1, end, draws);
  if (colon == 0 || seedRead.ptr != seedEnd || seedRead.ec != std::errc() || drawsRead.ptr != end ||
      drawsRead.ec != std::errc() || seedEnd + 1 == end || draws > kMostRestoredDraws)
    return false;
  seed_ = seed;
  draws_ = draws;
  engine_.seed(seed);
  engine_.discard(draws);
  return true;
}

std::uint64_t SeededRandom::Below(std::uint64_t bound) {
  if (bound <= 1)
    return 0;
  // 2^64 mod bound raw values at the bottom would make low results a little more likely.
  const std::uint64_t reject = (0 - bound) % bound;
  std::uint64_t raw;
  do {
    raw = Next();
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
  const float unit = static_cast<float>(Next() >> (64 - kFloatBits)) / kFloatSteps;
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
