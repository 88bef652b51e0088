#include "tools/spades-arena/decision_times.h"

#include <algorithm>
#include <cmath>

namespace {

const double kLogStep = std::log(1.01);

int BinOf(double micros) {
  if (!(micros > 1))
    return 0;
  return std::min(DecisionTimes::kBins - 1, static_cast<int>(std::log(micros) / kLogStep));
}

}  // namespace

void DecisionTimes::Add(double micros) {
  micros = std::isfinite(micros) ? std::max(0.0, micros) : 0.0;
  ++bins_[static_cast<std::size_t>(BinOf(micros))];
  min_ = count_ == 0 ? micros : std::min(min_, micros);
  max_ = count_ == 0 ? micros : std::max(max_, micros);
  sum_ += micros;
  ++count_;
}

void DecisionTimes::Merge(const DecisionTimes& other) {
  if (other.count_ == 0)
    return;
  for (std::size_t i = 0; i < bins_.size(); ++i)
    bins_[i] += other.bins_[i];
  min_ = count_ == 0 ? other.min_ : std::min(min_, other.min_);
  max_ = count_ == 0 ? other.max_ : std::max(max_, other.max_);
  sum_ += other.sum_;
  count_ += other.count_;
}

double DecisionTimes::QuantileMicros(double fraction) const {
  if (count_ == 0)
    return 0;
  // The decision at this place in time order, as a sort would find it.
  const auto place = static_cast<long long>(std::min<double>(
      static_cast<double>(count_ - 1), std::floor(fraction * static_cast<double>(count_))));
  long long seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[static_cast<std::size_t>(bin)];
    if (seen > place) {
      const double middle = std::exp((bin + 0.5) * kLogStep);
      return std::clamp(bin == 0 ? min_ : middle, min_, max_);
    }
  }
  return max_;
}
