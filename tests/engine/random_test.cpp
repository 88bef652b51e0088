#include "engine/random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/log.h"

namespace {

// Taking the base type lets seeded and scripted generators be compared draw by draw; each call
// advances the generator it is given.
std::vector<int> Draws(Random& random, int count, int minInclusive, int maxExclusive) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(random.Range(minInclusive, maxExclusive));
  return draws;
}

TEST(SeededRandom, SameSeedGivesTheSameSequenceAndOtherSeedsDiffer) {
  SeededRandom a(42);
  SeededRandom b(42);
  SeededRandom c(43);
  const auto fromA = Draws(a, 200, 0, 1000);
  EXPECT_EQ(fromA, Draws(b, 200, 0, 1000));
  EXPECT_NE(fromA, Draws(c, 200, 0, 1000));
  // Pinned, so a replay recorded on one build deals the same cards on every other.
  SeededRandom pinned(1);
  EXPECT_EQ(Draws(pinned, 8, 0, 52), (std::vector<int>{32, 26, 50, 34, 36, 29, 0, 17}));
}

TEST(SeededRandom, IntDrawsStayInsideTheHalfOpenRangeAndReachEveryValue) {
  struct Case {
    int min;
    int max;
  };
  // The extremes probe overflow: the last case is 4294967295 values wide, more than an int can
  // hold.
  const std::vector<Case> cases = {
      {0, 1},
      {0, 4},
      {-5, 5},
      {1, 14},
      {INT_MAX - 1, INT_MAX},
      {INT_MIN, INT_MIN + 3},
      {INT_MIN, INT_MAX},
  };
  SeededRandom random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int draw : Draws(random, 2000, c.min, c.max)) {
      ASSERT_GE(draw, c.min);
      ASSERT_LT(draw, c.max);
      seen.insert(draw);
    }
    // Widened before subtracting, because INT_MAX - INT_MIN overflows an int.
    const long long span = static_cast<long long>(c.max) - c.min;
    // 2000 draws can be expected to reach every value of a small range, but not of the full int
    // range.
    if (span <= 20) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span);
    }
  }
}

TEST(SeededRandom, FloatDrawsStayInsideTheClosedRange) {
  struct Case {
    float min;
    float max;
  };
  // {3, 3} is a valid closed range with one value. For the last case, max - min overflows to
  // infinity, so a plain min + t * (max - min) would fail the finite check.
  const std::vector<Case> cases = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {-FLT_MAX, FLT_MAX}};
  SeededRandom random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
    // Both halves are reached, so a range wider than max - min can hold is not pinned to one end.
    const float middle = c.min / 2 + c.max / 2;
    int below = 0;
    int above = 0;
    for (int i = 0; i < 2000; ++i) {
      const float draw = random.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(draw));
      ASSERT_GE(draw, c.min);
      ASSERT_LE(draw, c.max);
      below += draw < middle ? 1 : 0;
      above += draw > middle ? 1 : 0;
    }
    // With equal ends no draw lies on either side of the middle. Otherwise about 1000 are expected
    // on each, and 800 allows for chance.
    if (c.min < c.max) {
      EXPECT_GT(below, 800);
      EXPECT_GT(above, 800);
    }
  }
}

TEST(Random, EmptyOrBadRangeReturnsTheMinimumAndLogsOnce) {
  Log::Clear();
  SeededRandom seeded(5);
  EXPECT_EQ(seeded.Range(4, 4), 4);
  EXPECT_EQ(seeded.Range(9, 2), 9);
  EXPECT_EQ(Log::Count("random: empty range [4, 4)"), 1);
  // The second bad range, [9, 2), adds no line: this generator has already logged one.
  EXPECT_EQ(Log::Count("random:"), 1);

  ScriptedRandom scripted({3});
  EXPECT_EQ(scripted.Range(6, 6), 6);
  EXPECT_EQ(scripted.Range(2.0f, NAN), 2.0f);
  // The scripted draw is kept for the first real question.
  EXPECT_EQ(scripted.IntDrawsConsumed(), 0);
  EXPECT_EQ(scripted.Range(0, 10), 3);
  // The scripted generator also met two bad ranges and added one line, so the limit holds per
  // generator.
  EXPECT_EQ(Log::Count("random:"), 2);
}

TEST(ScriptedRandom, ReturnsTheScriptThenCarriesOnFromItsSeed) {
  ScriptedRandom scripted({5, 0, 12}, 99);
  // Pushed integers join the end of the script, and floats wait in a queue of their own.
  scripted.PushInt(2);
  scripted.PushFloat(0.25f);
  EXPECT_EQ(scripted.Range(0, 13), 5);
  EXPECT_EQ(scripted.Range(0, 4), 0);
  EXPECT_EQ(scripted.Range(0, 13), 12);
  EXPECT_EQ(scripted.Range(0, 4), 2);
  EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(scripted.IntDrawsConsumed(), 4);
  EXPECT_EQ(scripted.FloatDrawsConsumed(), 1);
  EXPECT_EQ(scripted.IntDrawsLeft(), 0u);

  // Scripted draws leave the seeded sequence untouched: once the script runs out, it starts from
  // the first draw of seed 99, and these draws are not counted as consumed.
  SeededRandom same(99);
  EXPECT_EQ(Draws(scripted, 50, 0, 52), Draws(same, 50, 0, 52));
  EXPECT_EQ(scripted.IntDrawsConsumed(), 4);
}

TEST(ScriptedRandom, DrawOutsideTheAskedRangeIsLoggedAndClamped) {
  Log::Clear();
  ScriptedRandom scripted({20, -1});
  scripted.PushFloat(1.5f);
  // 20 is clamped to 12, the largest value below the excluded 13, while the float 1.5 is clamped
  // to 1 itself.
  EXPECT_EQ(scripted.Range(0, 13), 12);
  EXPECT_EQ(scripted.Range(0, 13), 0);
  EXPECT_EQ(scripted.Range(0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Log::Count("random: scripted draw 20 is outside [0, 13), clamped"), 1);
  // Unlike bad ranges, every clamped draw here is logged.
  EXPECT_EQ(Log::Count("clamped"), 3);
}

}  // namespace

// A source restored from its state draws on exactly as the one it was taken from; a text
// it does not recognise (or one that would skip absurdly far) changes nothing.
TEST(SeededRandom, RestoredStateDrawsOnTheSame) {
  SeededRandom source(77);
  for (int i = 0; i < 50; ++i)
    source.Range(0, 1000);
  source.Range(0.0f, 1.0f);
  const std::string state = source.State();
  SeededRandom restored(1);
  ASSERT_TRUE(restored.Restore(state));
  EXPECT_EQ(restored.State(), state);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(restored.Range(0, 1 << 30), source.Range(0, 1 << 30));

  SeededRandom untouched(5);
  SeededRandom control(5);
  for (const char* bad : {"", "12", ":4", "12:", "x:1", "1:2:3", "1:99999999999"})
    EXPECT_FALSE(untouched.Restore(bad)) << bad;
  EXPECT_EQ(untouched.Range(0, 1 << 30), control.Range(0, 1 << 30));
  ScriptedRandom scripted;
  EXPECT_EQ(scripted.State(), "");
}
