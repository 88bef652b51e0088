#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The game's source of chance: the shuffle, the starting seat, the bots' slips, the daily
// goals and the emotes all draw from it. The scene builder injects one; the desktop seeds
// it from the clock, tests and the simulator from a fixed seed so a run can be replayed.
class Random {
 public:
  virtual ~Random() = default;

  // A whole number in [minInclusive, maxExclusive). An empty range (max <= min) is a bug
  // of the caller: it returns min and logs the first time on this source.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // A number in [minInclusive, maxInclusive]. A reversed or non-finite range returns min and
  // logs the first time on this source.
  virtual float Range(float minInclusive, float maxInclusive) = 0;

  // Where the source stands, as a short text a later run can restore it from, so a match
  // saved mid-play goes on with the same draws; empty for a source that cannot say.
  virtual std::string State() const { return {}; }
  // Puts the source back where State() said; false (and nothing changed) for a text it
  // does not recognise.
  virtual bool Restore(std::string_view /*state*/) { return false; }

 protected:
  // The guards every source applies before drawing; false means "return min".
  bool CheckRange(int minInclusive, int maxExclusive);
  bool CheckRange(float minInclusive, float maxInclusive);

 private:
  bool loggedBadRange_ = false;
};

// A seeded source that gives the same sequence for the same seed on every platform and
// standard library: the 64-bit Mersenne Twister is fully specified by the standard, and the
// bounded draws are our own (the standard distributions are implementation-defined).
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed);

  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;

  // An unbiased draw in [0, bound), bound >= 1, by rejecting the few raw values that would
  // favour the low results.
  std::uint64_t Below(std::uint64_t bound);

  // "seed:draws": the seed and the raw draws taken since, which Restore skips again.
  std::string State() const override;
  bool Restore(std::string_view state) override;

 private:
  std::uint64_t Next();

  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
  std::mt19937_64 engine_;
};

// A source for tests that returns scripted draws in order, then carries on from a seeded
// source. A test scripts the shuffle or a bot's slip exactly and checks how many draws the
// code under test took.
class ScriptedRandom : public Random {
 public:
  static constexpr std::uint64_t kDefaultFallbackSeed = 1;

  explicit ScriptedRandom(std::vector<int> intDraws = {},
                          std::uint64_t fallbackSeed = kDefaultFallbackSeed);

  // A scripted int outside the asked range is a bug of the test: logged and clamped into it.
  int Range(int minInclusive, int maxExclusive) override;
  // A scripted float outside the asked range is logged and clamped likewise.
  float Range(float minInclusive, float maxInclusive) override;

  void PushInt(int draw) { ints_.push_back(draw); }
  void PushInts(std::initializer_list<int> draws) { ints_.insert(ints_.end(), draws); }
  void PushFloat(float draw) { floats_.push_back(draw); }

  int IntDrawsConsumed() const { return intsConsumed_; }
  int FloatDrawsConsumed() const { return floatsConsumed_; }
  std::size_t IntDrawsLeft() const { return ints_.size(); }
  std::size_t FloatDrawsLeft() const { return floats_.size(); }

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
  int intsConsumed_ = 0;
  int floatsConsumed_ = 0;
  SeededRandom fallback_;
};
