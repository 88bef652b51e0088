#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Decision times kept in a fixed histogram of log-spaced bins (each 1 % wider than the one
// before, from 1 microsecond to over 15 minutes), so a run of any length holds the same few
// kilobytes; a quantile read from it is within half a percent of the exact one. The count,
// the sum and the largest time are exact.
class DecisionTimes {
 public:
  void Add(double micros);
  void Merge(const DecisionTimes& other);

  long long count() const { return count_; }
  double maxMicros() const { return max_; }
  double meanMicros() const { return count_ ? sum_ / static_cast<double>(count_) : 0; }
  // The time below which `fraction` of the decisions took, 0 when there are none.
  double QuantileMicros(double fraction) const;

  static constexpr int kBins = 2100;

 private:
  std::array<std::uint32_t, kBins> bins_{};
  long long count_ = 0;
  double sum_ = 0;
  double min_ = 0;
  double max_ = 0;
};
