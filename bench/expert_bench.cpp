#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "tools/spades-arena/arena.h"

namespace {

// Seat C in the sixth trick of a partnership round, as in the rule bots' benchmark: five
// tricks gathered, the partner led a low heart and the opponent covered with the queen.
expert::SeatView MidRoundView() {
  expert::SeatView view;
  view.seat = 2;
  view.hand = {"H13", "H04", "D12", "D03", "C09", "S10", "S05", "S02"};
  view.bids = {3, 4, 3, 2};
  view.firstSeat = 0;
  view.flow = "clock";
  // Five tricks led by A, each seat following in the clockwise order A, D, C, B.
  const std::vector<std::vector<std::string>> tricks = {{"C13", "C02", "C05", "C07"},
                                                        {"D13", "D02", "D05", "D08"},
                                                        {"C12", "C03", "C04", "C06"},
                                                        {"D11", "D04", "D06", "D07"},
                                                        {"H12", "H02", "H03", "H05"}};
  const int order[] = {0, 3, 2, 1};
  for (const auto& trick : tricks) {
    for (int i = 0; i < 4; ++i)
      view.plays.push_back({trick[static_cast<std::size_t>(i)], order[i]});
  }
  // Seat C played C05, D05, C04, D06, H03 in those tricks; the view's hand is what is left.
  view.plays.push_back({"H07", 0});
  view.plays.push_back({"H11", 3});
  return view;
}

// One expert card decision at the table's budget.
void BM_ExpertCard(benchmark::State& state) {
  const expert::SeatView view = MidRoundView();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    std::string card = expert::ExpertCard(view, seed++);
    benchmark::DoNotOptimize(card);
  }
}
BENCHMARK(BM_ExpertCard)->Unit(benchmark::kMillisecond);

// One expert bid on an opening hand, second to bid.
void BM_ExpertBid(benchmark::State& state) {
  expert::SeatView view;
  view.seat = 3;
  view.hand = {"S13", "S09", "S04", "S02", "H13", "H10", "H06",
               "D12", "D08", "D03", "C11", "C07", "C02"};
  view.bids = {4, -1, -1, -1};
  view.firstSeat = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    int bid = expert::ExpertBid(view, seed++);
    benchmark::DoNotOptimize(bid);
  }
}
BENCHMARK(BM_ExpertBid)->Unit(benchmark::kMillisecond);

// Every decision of whole expert-against-competitive matches on one thread: the spread of
// the expert's decision times (p50, p99 and the slowest, in milliseconds) as counters.
void BM_ExpertDecisionSpread(benchmark::State& state) {
  arena::ArenaOptions options;
  options.seed = 3;
  std::vector<double> micros;
  int index = 0;
  for (auto _ : state) {
    const arena::MatchResult result = arena::PlayMatch(options, index++);
    const auto& expert = result.micros[static_cast<std::size_t>(arena::Policy::kExpert)];
    micros.insert(micros.end(), expert.begin(), expert.end());
  }
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double fraction) {
    if (micros.empty())
      return 0.0;
    const auto i = static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1));
    return micros[i] / 1000;
  };
  state.counters["decisions"] = static_cast<double>(micros.size());
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = at(1.0);
}
BENCHMARK(BM_ExpertDecisionSpread)->Unit(benchmark::kMillisecond)->Iterations(20);

// Whole matches of the table's rule bots (seat A plays a random legal card).
void BM_ArenaRuleMatch(benchmark::State& state) {
  arena::ArenaOptions options;
  options.seed = 5;
  options.seats = {arena::Policy::kRandom, arena::Policy::kRuleCompetitive,
                   arena::Policy::kRuleCompetitive, arena::Policy::kRuleCompetitive};
  int index = 0;
  for (auto _ : state) {
    arena::MatchResult result = arena::PlayMatch(options, index++);
    benchmark::DoNotOptimize(result.rounds);
  }
  state.counters["matches_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArenaRuleMatch);

}  // namespace
